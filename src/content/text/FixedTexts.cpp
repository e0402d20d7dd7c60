#include "content/text/FixedTexts.h"

#include <string>
#include <unordered_map>

namespace hb::content {

namespace {

// A text that reads the same in every language: a key's name, a found message.
LocalizedText Same(const std::string& english) {
  LocalizedText t;
  for (int i = 0; i < kLanguageCount; ++i) t.At(i) = english;
  return t;
}

// Columns: english, turkish, french, german, spanish, chinese, japanese, polish, portuguese, russian.
std::vector<LocalizedText> BuildRows() {
  return {
      // ---- Kept in English: the game's name, key names ----
      Same("HOLLOWBELL"),
      Same("E"),

      // ---- Loading screen (garage and school) ----
      {"LOADING", "YÜKLENİYOR", "CHARGEMENT", "LÄDT", "CARGANDO", "加载中", "読み込み中", "ŁADOWANIE", "CARREGANDO",
       "ЗАГРУЗКА"},

      // ---- Garage ----
      {"HARDCORE", "ZORLU", "EXTRÊME", "HARDCORE", "EXTREMO", "硬核", "ハードコア", "HARDCORE", "HARDCORE", "ХАРДКОР"},
      {"Q  -  stand up", "Q  -  ayağa kalk", "Q  -  se lever", "Q  -  aufstehen", "Q  -  levantarse", "Q  -  起身",
       "Q  -  立ち上がる", "Q  -  wstań", "Q  -  levantar", "Q  -  встать"},
      {"Radio", "Radyo", "Radio", "Radio", "Radio", "收音机", "ラジオ", "Radio", "Rádio", "Радио"},

      // ---- Player's own screen: hints, pause menu, documents ----
      {"G  -  drop", "G  -  bırak", "G  -  lâcher", "G  -  fallen lassen", "G  -  soltar", "G  -  丢下",
       "G  -  捨てる", "G  -  upuść", "G  -  largar", "G  -  бросить"},
      {"You are down. Wait for help.", "Yere düştün. Yardım bekle.", "Tu es à terre. Attends de l'aide.",
       "Du liegst am Boden. Warte auf Hilfe.", "Has caído. Espera ayuda.", "你倒下了。等待救援。",
       "倒れてしまった。助けを待て。", "Leżysz. Czekaj na pomoc.", "Você caiu. Espere ajuda.",
       "Ты повержен. Жди помощи."},
      {"Hidden", "Saklanıyorsun", "Caché", "Versteckt", "Escondido", "已躲藏", "隠れている", "Ukryty", "Escondido",
       "Спрятан"},
      {"Close  (Esc)", "Kapat  (Esc)", "Fermer  (Échap)", "Schließen  (Esc)", "Cerrar  (Esc)", "关闭  (Esc)",
       "閉じる  (Esc)", "Zamknij  (Esc)", "Fechar  (Esc)", "Закрыть  (Esc)"},
      {"PAUSED", "DURAKLATILDI", "PAUSE", "PAUSE", "PAUSA", "已暂停", "一時停止", "PAUZA", "PAUSADO", "ПАУЗА"},
      {"Resume", "Devam et", "Reprendre", "Weiter", "Continuar", "继续", "再開", "Wznów", "Continuar", "Продолжить"},
      {"Settings", "Ayarlar", "Paramètres", "Einstellungen", "Ajustes", "设置", "設定", "Ustawienia", "Configurações",
       "Настройки"},
      {"Leave game", "Oyundan ayrıl", "Quitter la partie", "Spiel verlassen", "Abandonar partida", "离开游戏",
       "ゲームを抜ける", "Opuść grę", "Sair da partida", "Покинуть игру"},

      // ---- Settings panel ----
      {"SETTINGS", "AYARLAR", "PARAMÈTRES", "EINSTELLUNGEN", "AJUSTES", "设置", "設定", "USTAWIENIA", "CONFIGURAÇÕES",
       "НАСТРОЙКИ"},
      {"Look sensitivity", "Bakış hassasiyeti", "Sensibilité de la vue", "Blickempfindlichkeit",
       "Sensibilidad de la vista", "视角灵敏度", "視点感度", "Czułość widoku", "Sensibilidade da visão",
       "Чувствительность обзора"},
      {"Master volume", "Ana ses", "Volume général", "Gesamtlautstärke", "Volumen general", "主音量", "全体音量",
       "Głośność ogólna", "Volume geral", "Общая громкость"},
      {"Field of view", "Görüş alanı", "Champ de vision", "Sichtfeld", "Campo de visión", "视野", "視野角", "Pole widzenia",
       "Campo de visão", "Поле зрения"},
      {"Music volume", "Müzik sesi", "Volume de la musique", "Musiklautstärke", "Volumen de la música", "音乐音量",
       "音楽の音量", "Głośność muzyki", "Volume da música", "Громкость музыки"},
      {"Invert look", "Bakışı ters çevir", "Inverser la vue", "Blick umkehren", "Invertir vista", "反转视角", "視点を反転",
       "Odwróć widok", "Inverter visão", "Инверсия обзора"},
      {"Effects volume", "Efekt sesi", "Volume des effets", "Effektlautstärke", "Volumen de efectos", "音效音量",
       "効果音の音量", "Głośność efektów", "Volume dos efeitos", "Громкость эффектов"},
      {"Fullscreen", "Tam ekran", "Plein écran", "Vollbild", "Pantalla completa", "全屏", "フルスクリーン",
       "Pełny ekran", "Tela cheia", "Полный экран"},
      {"KEYS  -  click a key, then press the new one", "TUŞLAR  -  bir tuşa tıkla, sonra yenisine bas",
       "TOUCHES  -  clique sur une touche, puis appuie sur la nouvelle",
       "TASTEN  -  klicke auf eine Taste, dann drücke die neue",
       "TECLAS  -  haz clic en una tecla y pulsa la nueva", "按键  -  点击一个按键，再按下新的按键",
       "キー  -  キーをクリックして、新しいキーを押す", "KLAWISZE  -  kliknij klawisz, potem naciśnij nowy",
       "TECLAS  -  clique numa tecla e pressione a nova", "КЛАВИШИ  -  нажмите на клавишу, затем на новую"},
      {"Back", "Geri", "Retour", "Zurück", "Atrás", "返回", "戻る", "Wstecz", "Voltar", "Назад"},
      {"Forward", "İleri", "Avancer", "Vorwärts", "Adelante", "前进", "前進", "Naprzód", "Frente", "Вперёд"},
      {"Left", "Sol", "Gauche", "Links", "Izquierda", "向左", "左", "W lewo", "Esquerda", "Влево"},
      {"Right", "Sağ", "Droite", "Rechts", "Derecha", "向右", "右", "W prawo", "Direita", "Вправо"},
      {"Run", "Koş", "Courir", "Rennen", "Correr", "奔跑", "走る", "Bieg", "Correr", "Бег"},
      {"Jump", "Zıpla", "Sauter", "Springen", "Saltar", "跳跃", "ジャンプ", "Skok", "Pular", "Прыжок"},
      {"Crouch", "Eğil", "S'accroupir", "Ducken", "Agacharse", "蹲下", "しゃがむ", "Kucnięcie", "Agachar", "Присесть"},
      {"Interact", "Etkileşim", "Interagir", "Interagieren", "Interactuar", "互动", "調べる", "Interakcja", "Interagir",
       "Действие"},
      {"Flashlight", "El feneri", "Lampe torche", "Taschenlampe", "Linterna", "手电筒", "懐中電灯", "Latarka", "Lanterna",
       "Фонарик"},
      {"Attack", "Saldır", "Attaquer", "Angreifen", "Atacar", "攻击", "攻撃", "Atak", "Atacar", "Атака"},
      {"Drop", "Bırak", "Lâcher", "Fallen lassen", "Soltar", "丢下", "捨てる", "Upuść", "Largar", "Бросить"},
      {"Stand up", "Ayağa kalk", "Se lever", "Aufstehen", "Levantarse", "起身", "立ち上がる", "Wstań", "Levantar",
       "Встать"},
      {"Objectives", "Görevler", "Objectifs", "Ziele", "Objetivos", "目标", "目標", "Cele", "Objetivos", "Задачи"},

      // ---- Garage laptop ----
      {"FIELD TERMINAL  -  Hollowbell unit", "SAHA TERMİNALİ  -  Hollowbell birimi", "TERMINAL DE TERRAIN  -  unité Hollowbell",
       "FELDTERMINAL  -  Einheit Hollowbell", "TERMINAL DE CAMPO  -  unidad Hollowbell", "现场终端  -  Hollowbell 小组",
       "現場端末  -  Hollowbell 班", "TERMINAL POLOWY  -  jednostka Hollowbell", "TERMINAL DE CAMPO  -  unidade Hollowbell",
       "ПОЛЕВОЙ ТЕРМИНАЛ  -  группа Hollowbell"},
      {"Database", "Veritabanı", "Base de données", "Datenbank", "Base de datos", "数据库", "データベース", "Baza danych",
       "Banco de dados", "База данных"},
      {"School file", "Okul dosyası", "Dossier de l'école", "Schulakte", "Expediente escolar", "学校档案", "学校の資料",
       "Akta szkoły", "Arquivo da escola", "Дело школы"},
      {"Stand up (Q)", "Ayağa kalk (Q)", "Se lever (Q)", "Aufstehen (Q)", "Levantarse (Q)", "起身 (Q)", "立ち上がる (Q)",
       "Wstań (Q)", "Levantar (Q)", "Встать (Q)"},
      {"database - case 0412", "veritabanı - dosya 0412", "base de données - affaire 0412", "Datenbank - Fall 0412",
       "base de datos - caso 0412", "数据库 - 案件 0412", "データベース - 事件 0412", "baza danych - sprawa 0412",
       "banco de dados - caso 0412", "база данных - дело 0412"},
      {"school file", "okul dosyası", "dossier de l'école", "Schulakte", "expediente escolar", "学校档案", "学校の資料",
       "akta szkoły", "arquivo da escola", "дело школы"},
      {"START OPERATION", "OPERASYONU BAŞLAT", "LANCER L'OPÉRATION", "EINSATZ STARTEN", "INICIAR OPERACIÓN", "开始行动",
       "作戦開始", "ROZPOCZNIJ OPERACJĘ", "INICIAR OPERAÇÃO", "НАЧАТЬ ОПЕРАЦИЮ"},
      Same("bellsync.dll"),
      Same("X"),
      {"CASE 0412  -  Hollowbell Primary, Marsh Road\n"
       "Closed 1998. Three teachers missing, never found.\n"
       "Night guard, last report: the bell rang at 03:00.\n"
       "Nobody was in the tower.\n\n"
       "Last entry: \"Do not go in alone. Take a light.\"",
       "DOSYA 0412  -  Hollowbell İlkokulu, Marsh Yolu\n"
       "1998'de kapandı. Üç öğretmen kayboldu, hiç bulunamadı.\n"
       "Gece bekçisinin son raporu: zil saat 03:00'te çaldı.\n"
       "Kulede kimse yoktu.\n\n"
       "Son kayıt: \"Yalnız girme. Yanına ışık al.\"",
       "AFFAIRE 0412  -  École primaire Hollowbell, Marsh Road\n"
       "Fermée en 1998. Trois enseignants disparus, jamais retrouvés.\n"
       "Gardien de nuit, dernier rapport : la cloche a sonné à 03:00.\n"
       "Personne n'était dans la tour.\n\n"
       "Dernière note : « N'entre pas seul. Prends une lampe. »",
       "FALL 0412  -  Grundschule Hollowbell, Marsh Road\n"
       "1998 geschlossen. Drei Lehrer verschwunden, nie gefunden.\n"
       "Nachtwächter, letzter Bericht: Die Glocke läutete um 03:00.\n"
       "Im Turm war niemand.\n\n"
       "Letzter Eintrag: „Geh nicht allein hinein. Nimm ein Licht mit.“",
       "CASO 0412  -  Escuela primaria Hollowbell, Marsh Road\n"
       "Cerrada en 1998. Tres maestros desaparecidos, nunca encontrados.\n"
       "Vigilante nocturno, último informe: la campana sonó a las 03:00.\n"
       "No había nadie en la torre.\n\n"
       "Última entrada: «No entres solo. Lleva una luz».",
       "案件 0412  -  Hollowbell 小学，沼泽路\n"
       "1998 年关闭。三名教师失踪，至今下落不明。\n"
       "夜班守卫的最后报告：钟在 03:00 响了。\n"
       "钟楼里没有人。\n\n"
       "最后一条记录：“不要一个人进去。带上灯。”",
       "事件 0412  -  Hollowbell 小学校、マーシュ通り\n"
       "1998 年に閉校。教師三人が行方不明のまま。\n"
       "夜警の最後の報告：03:00 に鐘が鳴った。\n"
       "塔には誰もいなかった。\n\n"
       "最後の記録：「一人で入るな。明かりを持っていけ。」",
       "SPRAWA 0412  -  Szkoła podstawowa Hollowbell, Marsh Road\n"
       "Zamknięta w 1998. Trzech nauczycieli zaginęło, nigdy ich nie odnaleziono.\n"
       "Nocny stróż, ostatni raport: dzwon zabił o 03:00.\n"
       "W wieży nikogo nie było.\n\n"
       "Ostatni wpis: „Nie wchodź sam. Weź światło.”",
       "CASO 0412  -  Escola primária Hollowbell, Marsh Road\n"
       "Fechada em 1998. Três professores desaparecidos, nunca encontrados.\n"
       "Vigia noturno, último relatório: o sino tocou às 03:00.\n"
       "Não havia ninguém na torre.\n\n"
       "Última anotação: \"Não entre sozinho. Leve uma luz.\"",
       "ДЕЛО 0412  -  Начальная школа Hollowbell, Марш-роуд\n"
       "Закрыта в 1998 году. Трое учителей пропали, их так и не нашли.\n"
       "Ночной сторож, последний рапорт: колокол прозвонил в 03:00.\n"
       "В башне никого не было.\n\n"
       "Последняя запись: «Не входи один. Возьми фонарь.»"},
      {"OPERATION HOLLOWBELL\n"
       "Target: the old school, tonight.\n"
       "Find the three keys. Read every note you find.\n"
       "Stay together. Leave before the bell.",
       "HOLLOWBELL OPERASYONU\n"
       "Hedef: eski okul, bu gece.\n"
       "Üç anahtarı bul. Bulduğun her notu oku.\n"
       "Birlikte kalın. Zilden önce çıkın.",
       "OPÉRATION HOLLOWBELL\n"
       "Cible : la vieille école, cette nuit.\n"
       "Trouvez les trois clés. Lisez chaque note trouvée.\n"
       "Restez ensemble. Partez avant la cloche.",
       "EINSATZ HOLLOWBELL\n"
       "Ziel: die alte Schule, heute Nacht.\n"
       "Findet die drei Schlüssel. Lest jede Notiz, die ihr findet.\n"
       "Bleibt zusammen. Geht, bevor die Glocke läutet.",
       "OPERACIÓN HOLLOWBELL\n"
       "Objetivo: la vieja escuela, esta noche.\n"
       "Encontrad las tres llaves. Leed cada nota que encontréis.\n"
       "Manteneos juntos. Salid antes de la campana.",
       "HOLLOWBELL 行动\n"
       "目标：那所旧学校，今晚。\n"
       "找到三把钥匙。读完找到的每一张纸条。\n"
       "不要分开。在钟响之前离开。",
       "作戦 HOLLOWBELL\n"
       "目標：古い学校、今夜。\n"
       "三本の鍵を探せ。見つけたメモはすべて読め。\n"
       "離れるな。鐘が鳴る前に出ろ。",
       "OPERACJA HOLLOWBELL\n"
       "Cel: stara szkoła, dziś w nocy.\n"
       "Znajdźcie trzy klucze. Czytajcie każdą notatkę.\n"
       "Trzymajcie się razem. Wyjdźcie przed dzwonem.",
       "OPERAÇÃO HOLLOWBELL\n"
       "Alvo: a velha escola, esta noite.\n"
       "Encontrem as três chaves. Leiam cada bilhete.\n"
       "Fiquem juntos. Saiam antes do sino.",
       "ОПЕРАЦИЯ HOLLOWBELL\n"
       "Цель: старая школа, сегодня ночью.\n"
       "Найдите три ключа. Читайте каждую найденную записку.\n"
       "Держитесь вместе. Уходите до колокола."},
      {"bellsync.dll  -  integrity check\n"
       "14 of 15 modules loaded\n"
       "missing: tower_clock.dll\n\n"
       "The school's network still answers.\nSomething there is online.",
       "bellsync.dll  -  bütünlük denetimi\n"
       "15 modülden 14'ü yüklendi\n"
       "eksik: tower_clock.dll\n\n"
       "Okulun ağı hâlâ yanıt veriyor.\nOrada bir şey çevrimiçi.",
       "bellsync.dll  -  contrôle d'intégrité\n"
       "14 modules sur 15 chargés\n"
       "manquant : tower_clock.dll\n\n"
       "Le réseau de l'école répond encore.\nQuelque chose, là-bas, est en ligne.",
       "bellsync.dll  -  Integritätsprüfung\n"
       "14 von 15 Modulen geladen\n"
       "fehlt: tower_clock.dll\n\n"
       "Das Netz der Schule antwortet noch.\nEtwas dort ist online.",
       "bellsync.dll  -  comprobación de integridad\n"
       "14 de 15 módulos cargados\n"
       "falta: tower_clock.dll\n\n"
       "La red de la escuela aún responde.\nAlgo allí está conectado.",
       "bellsync.dll  -  完整性检查\n"
       "已加载 15 个模块中的 14 个\n"
       "缺失：tower_clock.dll\n\n"
       "学校的网络仍有回应。\n那里有什么东西在线。",
       "bellsync.dll  -  整合性チェック\n"
       "15 個中 14 個のモジュールを読み込み済み\n"
       "欠落：tower_clock.dll\n\n"
       "学校のネットワークはまだ応答している。\nそこで何かがオンラインだ。",
       "bellsync.dll  -  sprawdzanie spójności\n"
       "załadowano 14 z 15 modułów\n"
       "brak: tower_clock.dll\n\n"
       "Sieć szkoły wciąż odpowiada.\nCoś tam jest online.",
       "bellsync.dll  -  verificação de integridade\n"
       "14 de 15 módulos carregados\n"
       "ausente: tower_clock.dll\n\n"
       "A rede da escola ainda responde.\nAlgo lá está online.",
       "bellsync.dll  -  проверка целостности\n"
       "загружено 14 из 15 модулей\n"
       "отсутствует: tower_clock.dll\n\n"
       "Школьная сеть всё ещё отвечает.\nТам что-то в сети."},
      {"Laptop", "Dizüstü bilgisayar", "Ordinateur portable", "Laptop", "Portátil", "笔记本电脑", "ノートパソコン", "Laptop",
       "Notebook", "Ноутбук"},
      {"Note", "Not", "Note", "Notiz", "Nota", "纸条", "メモ", "Notatka", "Bilhete", "Записка"},
  };
}

struct Table {
  std::vector<LocalizedText> rows = BuildRows();
  std::unordered_map<std::string, size_t> byEnglish;
  Table() {
    for (size_t i = 0; i < rows.size(); ++i) byEnglish.emplace(rows[i].english, i);
  }
};

const Table& TheTable() {
  static const Table table;
  return table;
}

}  // namespace

const std::vector<LocalizedText>& FixedTexts() { return TheTable().rows; }

const LocalizedText* FindFixedText(std::string_view english) {
  const Table& t = TheTable();
  auto it = t.byEnglish.find(std::string(english));
  return it == t.byEnglish.end() ? nullptr : &t.rows[it->second];
}

}  // namespace hb::content
