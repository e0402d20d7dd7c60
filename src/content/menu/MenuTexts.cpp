/*
 * Holds the menu's wording as one constant table and looks texts up in it by their MenuText value.
 * The value is turned into a row number, and the row carries the same text in ten languages, so
 * picking the language is left to whoever receives the row. Nothing but position ties a row to its
 * name: the order of the rows here and the order of the enumerators in the header are one shared
 * contract, and a change to either has to be made in both. The table is built on first use and is
 * read-only from then on.
 */
#include "content/menu/MenuTexts.h"

#include <array>
#include <cstddef>

namespace hb::content {

namespace {

// Columns: english, turkish, french, german, spanish, chinese, japanese, polish, portuguese, russian.
const std::array<LocalizedText, static_cast<size_t>(MenuText::Count)>& Table() {
  // A static inside the function is built once, on the first call, and C++ guarantees this even
  // when several threads arrive together. It also means that a lookup made while other globals are
  // still being set up finds a finished table. The outer braces belong to std::array and the inner
  // ones to the plain array within it. Rows count from zero, so "Play alone", the fourth row,
  // answers to PlayAlone with value 3. A row put in before it without a matching enumerator would
  // make PlayAlone show the text of its neighbour, and the compiler would not notice.
  static const std::array<LocalizedText, static_cast<size_t>(MenuText::Count)> table = {{
      {"Nobody leaves the school after dark", "Karanlık çöktükten sonra kimse okuldan çıkamaz",
       "Personne ne quitte l'école après la nuit tombée", "Nach Einbruch der Dunkelheit verlässt niemand die Schule",
       "Nadie sale de la escuela después del anochecer", "天黑之后，没有人能离开学校", "日が暮れたら、誰も学校から出られない",
       "Po zmroku nikt nie opuszcza szkoły", "Ninguém sai da escola depois que escurece",
       "После наступления темноты никто не покидает школу"},
      {"Create private room", "Özel oda oluştur", "Créer une salle privée", "Privaten Raum erstellen",
       "Crear sala privada", "创建私人房间", "プライベートルームを作成", "Utwórz prywatny pokój", "Criar sala privada",
       "Создать закрытую комнату"},
      {"Join game", "Oyuna katıl", "Rejoindre une partie", "Spiel beitreten", "Unirse a una partida", "加入游戏",
       "ゲームに参加", "Dołącz do gry", "Entrar em um jogo", "Присоединиться"},
      {"Play alone", "Tek başına oyna", "Jouer seul", "Allein spielen", "Jugar solo", "单人游戏", "ひとりで遊ぶ",
       "Graj sam", "Jogar sozinho", "Играть одному"},
      {"Change character", "Karakteri değiştir", "Changer de personnage", "Figur wechseln", "Cambiar personaje",
       "更换角色", "キャラクターを変更", "Zmień postać", "Trocar personagem", "Сменить персонажа"},
      {"Server", "Sunucu", "Serveur", "Server", "Servidor", "服务器", "サーバー", "Serwer", "Servidor", "Сервер"},
      {"Exit", "Çıkış", "Quitter", "Beenden", "Salir", "退出", "終了", "Wyjście", "Sair", "Выход"},
      {"Quit game", "Oyundan çık", "Quitter le jeu", "Spiel beenden", "Salir del juego", "退出游戏", "ゲームを終了",
       "Zakończ grę", "Sair do jogo", "Выйти из игры"},
      {"Language", "Dil", "Langue", "Sprache", "Idioma", "语言", "言語", "Język", "Idioma", "Язык"},
      {"What should we call you?", "Sana ne diyelim?", "Comment doit-on t'appeler ?", "Wie sollen wir dich nennen?",
       "¿Cómo te llamamos?", "我们该怎么称呼你？", "あなたの名前は？", "Jak mamy cię nazywać?", "Como devemos te chamar?",
       "Как тебя зовут?"},
      {"Connect", "Bağlan", "Se connecter", "Verbinden", "Conectar", "连接", "接続", "Połącz", "Conectar",
       "Подключиться"},
      {"Please wait...", "Lütfen bekleyin...", "Veuillez patienter...", "Bitte warten...", "Espera, por favor...",
       "请稍候……", "お待ちください…", "Proszę czekać...", "Aguarde...", "Пожалуйста, подождите..."},
      {"Choose a server", "Sunucu seç", "Choisir un serveur", "Server wählen", "Elige un servidor", "选择服务器",
       "サーバーを選択", "Wybierz serwer", "Escolha um servidor", "Выберите сервер"},
      {"Close", "Kapat", "Fermer", "Schließen", "Cerrar", "关闭", "閉じる", "Zamknij", "Fechar", "Закрыть"},
      {"Random game", "Rastgele oyun", "Partie au hasard", "Zufälliges Spiel", "Partida aleatoria", "随机游戏",
       "ランダムなゲーム", "Losowa gra", "Jogo aleatório", "Случайная игра"},
      {"Enter a room code", "Oda kodu gir", "Saisir un code de salle", "Raumcode eingeben", "Introducir código de sala",
       "输入房间代码", "ルームコードを入力", "Wpisz kod pokoju", "Digitar código da sala", "Ввести код комнаты"},
      {"Back", "Geri", "Retour", "Zurück", "Atrás", "返回", "戻る", "Wstecz", "Voltar", "Назад"},
      {"Room code", "Oda kodu", "Code de la salle", "Raumcode", "Código de sala", "房间代码", "ルームコード", "Kod pokoju",
       "Código da sala", "Код комнаты"},
      {"Join", "Katıl", "Rejoindre", "Beitreten", "Unirse", "加入", "参加", "Dołącz", "Entrar", "Войти"},
      {"Cancel", "İptal", "Annuler", "Abbrechen", "Cancelar", "取消", "キャンセル", "Anuluj", "Cancelar", "Отмена"},
      {"There is no room with that code.", "Bu koda sahip bir oda yok.", "Aucune salle ne correspond à ce code.",
       "Es gibt keinen Raum mit diesem Code.", "No hay ninguna sala con ese código.", "没有使用该代码的房间。",
       "そのコードのルームはありません。", "Nie ma pokoju o tym kodzie.", "Não existe sala com esse código.",
       "Комнаты с таким кодом нет."},
      {"OK", "Tamam", "OK", "OK", "Aceptar", "确定", "OK", "OK", "OK", "ОК"},
      {"That room is full.", "Bu oda dolu.", "Cette salle est pleine.", "Dieser Raum ist voll.", "Esa sala está llena.",
       "该房间已满。", "そのルームは満員です。", "Ten pokój jest pełny.", "Essa sala está cheia.", "Эта комната заполнена."},
      {"That game has already started.", "Bu oyun çoktan başladı.", "Cette partie a déjà commencé.",
       "Dieses Spiel hat bereits begonnen.", "Esa partida ya ha empezado.", "该游戏已经开始。",
       "そのゲームはすでに始まっています。", "Ta gra już się rozpoczęła.", "Esse jogo já começou.",
       "Эта игра уже началась."},
      {"You are no longer in the room.", "Artık odada değilsin.", "Tu n'es plus dans la salle.",
       "Du bist nicht mehr im Raum.", "Ya no estás en la sala.", "你已不在房间中。", "ルームから外れました。",
       "Nie jesteś już w pokoju.", "Você não está mais na sala.", "Вы больше не в комнате."},
      {"Players", "Oyuncular", "Joueurs", "Spieler", "Jugadores", "玩家", "プレイヤー", "Gracze", "Jogadores", "Игроки"},
      {"Start game", "Oyunu başlat", "Lancer la partie", "Spiel starten", "Empezar partida", "开始游戏", "ゲーム開始",
       "Rozpocznij grę", "Iniciar jogo", "Начать игру"},
      {"Leave room", "Odadan ayrıl", "Quitter la salle", "Raum verlassen", "Salir de la sala", "离开房间", "ルームを出る",
       "Opuść pokój", "Sair da sala", "Покинуть комнату"},
      {"Invite", "Davet et", "Inviter", "Einladen", "Invitar", "邀请", "招待", "Zaproś", "Convidar", "Пригласить"},
      {"Ready", "Hazır", "Prêt", "Bereit", "Listo", "准备", "準備完了", "Gotowy", "Pronto", "Готов"},
      {"Leader", "Lider", "Chef", "Anführer", "Líder", "房主", "リーダー", "Lider", "Líder", "Лидер"},
      {"Do you want to leave the room?", "Odadan ayrılmak istiyor musun?", "Veux-tu quitter la salle ?",
       "Willst du den Raum verlassen?", "¿Quieres salir de la sala?", "你要离开房间吗？", "ルームを出ますか？",
       "Czy chcesz opuścić pokój?", "Você quer sair da sala?", "Вы хотите покинуть комнату?"},
      {"Yes", "Evet", "Oui", "Ja", "Sí", "是", "はい", "Tak", "Sim", "Да"},
      {"No", "Hayır", "Non", "Nein", "No", "否", "いいえ", "Nie", "Não", "Нет"},
      {"Choose your character", "Karakterini seç", "Choisis ton personnage", "Wähle deine Figur", "Elige tu personaje",
       "选择你的角色", "キャラクターを選ぼう", "Wybierz postać", "Escolha seu personagem", "Выберите персонажа"},
      {"Boy", "Erkek", "Garçon", "Junge", "Chico", "男孩", "男の子", "Chłopiec", "Menino", "Мальчик"},
      {"Girl", "Kız", "Fille", "Mädchen", "Chica", "女孩", "女の子", "Dziewczyna", "Menina", "Девочка"},
      {"Select", "Seç", "Choisir", "Auswählen", "Elegir", "选择", "決定", "Wybierz", "Escolher", "Выбрать"},
      {"Loading...", "Yükleniyor...", "Chargement...", "Wird geladen...", "Cargando...", "加载中……", "読み込み中…",
       "Ładowanie...", "Carregando...", "Загрузка..."},
      {"Invite friends", "Arkadaşlarını davet et", "Inviter des amis", "Freunde einladen", "Invitar amigos", "邀请好友",
       "友達を招待", "Zaproś znajomych", "Convidar amigos", "Пригласить друзей"},
      {"Tell your friends the room code so they can join.", "Katılabilmeleri için arkadaşlarına oda kodunu söyle.",
       "Donne le code de la salle à tes amis pour qu'ils te rejoignent.",
       "Sag deinen Freunden den Raumcode, damit sie beitreten können.",
       "Dile a tus amigos el código de la sala para que se unan.", "把房间代码告诉好友，他们就能加入。",
       "友達にルームコードを伝えれば参加できます。", "Podaj znajomym kod pokoju, aby mogli dołączyć.",
       "Diga o código da sala aos seus amigos para que eles entrem.",
       "Сообщите друзьям код комнаты, чтобы они могли войти."},
  }};
  // Goes out as a const reference, so a lookup copies none of the strings and no caller can change
  // a text for the others. Each call returns the same object, which lives until the program ends.
  // Within a row the column order matters as much as the row order does in the table: the entries
  // are all plain string literals, so two swapped languages still compile and only show up on
  // screen. A new language needs its column in the same place in each row.
  return table;
}

}  // namespace

// The cast is required because an enum class does not convert to a number by itself. For example,
// Back has the value 16 and picks the seventeenth row: "Back", "Geri", "Retour" and so on. The
// index is not checked, so the id must be a real text; Count is one past the end, and passing it
// would read outside the table. The returned reference stays valid for the rest of the program, so
// a caller may hold on to it and read another column after the language changes, without a second
// lookup.
const LocalizedText& MenuTextOf(MenuText id) { return Table()[static_cast<size_t>(id)]; }

}  // namespace hb::content
