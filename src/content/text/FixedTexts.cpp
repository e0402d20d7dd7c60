/*
 * Holds the game's fixed wording in ten languages and finds a row by its English text. The rows
 * are written out in one list, which is turned into a table with an index from English wording to
 * row number the first time anyone asks. Both public functions go through that one shared table:
 * one hands out all rows in written order, the other looks up a single row. The table is constant
 * after it is built, so references and pointers into it stay good until the program shuts down.
 * The English column is therefore both a text to show and the key that callers must match exactly.
 */
#include "content/text/FixedTexts.h"

#include <string>
#include <unordered_map>

namespace hb::content {

namespace {

// A text that reads the same in every language: a key's name, a found message.
LocalizedText Same(const std::string& english) {
  // Filled only by the loop below, including the English field, which the table later reads as the
  // key of the row.
  LocalizedText t;
  // Running to kLanguageCount means these rows follow by themselves if a language is added, while
  // the rows written out by hand below would each need one more string. Same("E") gives a row that
  // reads "E" in every language, so callers can treat it like any translated row and need no
  // special case for key names or file names.
  for (int i = 0; i < kLanguageCount; ++i) t.At(i) = english;
  return t;
}

// Columns: english, turkish, french, german, spanish, chinese, japanese, polish, portuguese, russian.
std::vector<LocalizedText> BuildRows() {
  // Each inner brace is one row and each comma inside it ends one language. Neighbouring string
  // literals with no comma between them are joined by the compiler, which is how a long text spans
  // several source lines and still fills a single column. A comma lost between two languages would
  // therefore still compile, but it would glue both texts together and move every later language
  // one column to the left. When adding a row, give all ten texts in the order above and check the
  // commas at the ends of lines first. The list's strings are copied into the vector, a cost paid
  // once because the table is built once.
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
      {"Helping", "Yardım ediliyor", "Aide en cours", "Hilft", "Ayudando", "正在救援", "救助中", "Pomagasz",
       "Ajudando", "Помогаешь"},
      {"Someone is helping you", "Biri sana yardım ediyor", "Quelqu'un t'aide", "Jemand hilft dir",
       "Alguien te está ayudando", "有人正在救你", "誰かが助けている", "Ktoś ci pomaga", "Alguém está te ajudando",
       "Тебе помогают"},
      {"GAME OVER", "OYUN BİTTİ", "PARTIE TERMINÉE", "SPIEL VORBEI", "FIN DEL JUEGO", "游戏结束", "ゲームオーバー",
       "KONIEC GRY", "FIM DE JOGO", "ИГРА ОКОНЧЕНА"},
      {"Everyone is down.", "Herkes yere düştü.", "Tout le monde est à terre.", "Alle liegen am Boden.",
       "Todos han caído.", "所有人都倒下了。", "全員倒れた。", "Wszyscy leżą.", "Todos caíram.", "Все повержены."},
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
      {"Name", "İsim", "Nom", "Name", "Nombre", "名字", "名前", "Imię", "Nome", "Имя"},
      {"KEYS  -  click one, then press the new key (Esc cancels)",
       "TUŞLAR  -  birine tıkla, sonra yeni tuşa bas (Esc iptal eder)",
       "TOUCHES  -  clique sur l'une, puis appuie sur la nouvelle touche (Échap annule)",
       "TASTEN  -  eine anklicken, dann die neue Taste drücken (Esc bricht ab)",
       "TECLAS  -  haz clic en una y pulsa la nueva tecla (Esc cancela)",
       "按键  -  点击一项，再按下新的按键（Esc 取消）",
       "キー  -  項目をクリックして新しいキーを押す（Escで取り消し）",
       "KLAWISZE  -  kliknij jeden, potem naciśnij nowy klawisz (Esc anuluje)",
       "TECLAS  -  clique numa e pressione a nova tecla (Esc cancela)",
       "КЛАВИШИ  -  нажмите на одну, затем на новую клавишу (Esc отменяет)"},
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
      {"If you are reading this, you are the next team.\n\n"
       "The laptop has the case file. Read it before you go.\n"
       "Keep your flashlight on (F). Do not split up.\n"
       "If one of you goes down, hold E beside them until they wake.\n\n"
       "When everyone is ready, start the operation on the laptop.\n\n"
       "- M.",
       "Bunu okuyorsan, sıradaki ekip sizsiniz.\n\n"
       "Dosya dizüstü bilgisayarda. Gitmeden önce oku.\n"
       "El fenerini açık tut (F). Ayrılmayın.\n"
       "Biriniz yere düşerse, uyanana kadar yanında E'ye basılı tutun.\n\n"
       "Herkes hazır olunca operasyonu dizüstü bilgisayardan başlatın.\n\n"
       "- M.",
       "Si tu lis ceci, c'est vous, la prochaine équipe.\n\n"
       "Le dossier est sur l'ordinateur portable. Lis-le avant de partir.\n"
       "Garde ta lampe allumée (F). Ne vous séparez pas.\n"
       "Si l'un de vous tombe, maintenez E près de lui jusqu'à ce qu'il se réveille.\n\n"
       "Quand tout le monde est prêt, lancez l'opération sur l'ordinateur portable.\n\n"
       "- M.",
       "Wenn du das liest, seid ihr das nächste Team.\n\n"
       "Die Akte ist auf dem Laptop. Lies sie, bevor ihr geht.\n"
       "Lass die Taschenlampe an (F). Trennt euch nicht.\n"
       "Geht einer von euch zu Boden, haltet neben ihm E, bis er aufwacht.\n\n"
       "Wenn alle bereit sind, startet den Einsatz am Laptop.\n\n"
       "- M.",
       "Si estás leyendo esto, sois el siguiente equipo.\n\n"
       "El expediente está en el portátil. Léelo antes de ir.\n"
       "Mantén la linterna encendida (F). No os separéis.\n"
       "Si uno de vosotros cae, mantened E a su lado hasta que despierte.\n\n"
       "Cuando todos estéis listos, iniciad la operación en el portátil.\n\n"
       "- M.",
       "如果你在读这张纸条，下一支队伍就是你们。\n\n"
       "案件档案在笔记本电脑里。出发前先读一读。\n"
       "一直开着手电筒（F）。不要分开。\n"
       "如果有人倒下，就在他身边按住 E，直到他醒来。\n\n"
       "所有人准备好后，在笔记本电脑上开始行动。\n\n"
       "- M.",
       "これを読んでいるなら、次のチームは君たちだ。\n\n"
       "事件の資料はノートパソコンにある。出発前に読んでおけ。\n"
       "懐中電灯は点けたままにしろ（F）。離れるな。\n"
       "誰かが倒れたら、目を覚ますまでそばでEを押し続けろ。\n\n"
       "全員の準備ができたら、ノートパソコンで作戦を開始しろ。\n\n"
       "- M.",
       "Jeśli to czytasz, jesteście następną drużyną.\n\n"
       "Akta sprawy są na laptopie. Przeczytaj je, zanim pójdziecie.\n"
       "Nie wyłączaj latarki (F). Nie rozdzielajcie się.\n"
       "Jeśli ktoś z was padnie, trzymajcie przy nim E, aż się ocknie.\n\n"
       "Gdy wszyscy będą gotowi, rozpocznijcie operację na laptopie.\n\n"
       "- M.",
       "Se você está lendo isto, vocês são a próxima equipe.\n\n"
       "O arquivo do caso está no notebook. Leia antes de ir.\n"
       "Mantenha a lanterna acesa (F). Não se separem.\n"
       "Se um de vocês cair, segurem E ao lado dele até que acorde.\n\n"
       "Quando todos estiverem prontos, iniciem a operação no notebook.\n\n"
       "- M.",
       "Если ты это читаешь, следующая группа — вы.\n\n"
       "Дело лежит в ноутбуке. Прочитай его перед выходом.\n"
       "Не выключай фонарик (F). Не разделяйтесь.\n"
       "Если кто-то из вас упадёт, держите E рядом с ним, пока он не очнётся.\n\n"
       "Когда все будут готовы, начните операцию на ноутбуке.\n\n"
       "- M."},
      {"Laptop", "Dizüstü bilgisayar", "Ordinateur portable", "Laptop", "Portátil", "笔记本电脑", "ノートパソコン", "Laptop",
       "Notebook", "Ноутбук"},
      {"Note", "Not", "Note", "Notiz", "Nota", "纸条", "メモ", "Notatka", "Bilhete", "Записка"},

      // ---- School: waiting panel, objectives, notes ----
      {"WAITING FOR THE OTHER PLAYERS...", "DİĞER OYUNCULAR BEKLENİYOR...", "EN ATTENTE DES AUTRES JOUEURS...",
       "WARTE AUF DIE ANDEREN SPIELER...", "ESPERANDO A LOS DEMÁS JUGADORES...", "正在等待其他玩家……",
       "ほかのプレイヤーを待っています…", "CZEKANIE NA POZOSTAŁYCH GRACZY...", "AGUARDANDO OS OUTROS JOGADORES...",
       "ОЖИДАНИЕ ДРУГИХ ИГРОКОВ..."},
      {"OBJECTIVES", "GÖREVLER", "OBJECTIFS", "ZIELE", "OBJETIVOS", "目标", "目標", "CELE", "OBJETIVOS", "ЗАДАЧИ"},
      {"- Find the seven ritual objects and place them on the altar",
       "- Yedi ritüel nesnesini bul ve sunağa yerleştir", "- Trouve les sept objets rituels et pose-les sur l'autel",
       "- Finde die sieben Ritualgegenstände und lege sie auf den Altar",
       "- Encuentra los siete objetos rituales y colócalos en el altar", "- 找到七件仪式物品，把它们放上祭坛",
       "- 七つの儀式の品を見つけて祭壇に置け", "- Znajdź siedem przedmiotów rytualnych i połóż je na ołtarzu",
       "- Encontre os sete objetos rituais e coloque-os no altar",
       "- Найди семь ритуальных предметов и положи их на алтарь"},
      {"- Find the CD that can repair the computer", "- Bilgisayarı onarabilecek CD'yi bul",
       "- Trouve le CD qui peut réparer l'ordinateur", "- Finde die CD, die den Computer reparieren kann",
       "- Encuentra el CD que puede reparar el ordenador", "- 找到能修好电脑的光盘", "- コンピューターを直せるCDを探せ",
       "- Znajdź płytę, która naprawi komputer", "- Encontre o CD que pode consertar o computador",
       "- Найди диск, который починит компьютер"},
      {"- Format the computer", "- Bilgisayarı biçimlendir", "- Formate l'ordinateur", "- Formatiere den Computer",
       "- Formatea el ordenador", "- 格式化电脑", "- コンピューターをフォーマットせよ", "- Sformatuj komputer",
       "- Formate o computador", "- Отформатируй компьютер"},
      {"- Kill the evil doll", "- Kötü bebeği öldür", "- Tue la poupée maléfique", "- Töte die böse Puppe",
       "- Mata a la muñeca maldita", "- 杀死邪恶的娃娃", "- 呪いの人形を倒せ", "- Zabij złą lalkę", "- Mate a boneca maligna",
       "- Убей злую куклу"},
      {"- Escape through the yard gate", "- Bahçe kapısından kaç", "- Fuis par le portail de la cour",
       "- Flieh durch das Hoftor", "- Escapa por la puerta del patio", "- 从院子的大门逃出去", "- 中庭の門から脱出せよ",
       "- Uciekaj przez bramę na podwórzu", "- Fuja pelo portão do pátio", "- Беги через ворота во дворе"},
      {"ESC - close", "ESC - kapat", "ÉCHAP - fermer", "ESC - schließen", "ESC - cerrar", "ESC - 关闭", "ESC - 閉じる",
       "ESC - zamknij", "ESC - fechar", "ESC - закрыть"},
      Same("..."),
      {"THE RITUAL", "RİTÜEL", "LE RITUEL", "DAS RITUAL", "EL RITUAL", "仪式", "儀式", "RYTUAŁ", "O RITUAL", "РИТУАЛ"},
      {"PEST CONTROL", "HAŞERE KONTROLÜ", "DÉRATISATION", "SCHÄDLINGSBEKÄMPFUNG", "CONTROL DE PLAGAS", "灭鼠",
       "害獣駆除", "DERATYZACJA", "CONTROLE DE PRAGAS", "ДЕРАТИЗАЦИЯ"},
      {"IT DEPARTMENT", "BİLGİ İŞLEM", "SERVICE INFORMATIQUE", "IT-ABTEILUNG", "DEPARTAMENTO DE INFORMÁTICA", "信息科",
       "情報処理室", "DZIAŁ IT", "DEPARTAMENTO DE TI", "ОТДЕЛ ИНФОРМАТИКИ"},
      {"COMPUTER ROOM", "BİLGİSAYAR ODASI", "SALLE INFORMATIQUE", "COMPUTERRAUM", "SALA DE ORDENADORES", "电脑室",
       "コンピューター室", "PRACOWNIA KOMPUTEROWA", "SALA DE COMPUTADORES", "КОМПЬЮТЕРНЫЙ КЛАСС"},
      {"CARETAKER", "HİZMETLİ", "LE CONCIERGE", "HAUSMEISTER", "EL CONSERJE", "校工", "用務員", "WOŹNY", "ZELADOR",
       "СТОРОЖ"},
      {"DO NOT TOUCH THE DOLL", "BEBEĞE DOKUNMA", "NE TOUCHE PAS LA POUPÉE", "FASS DIE PUPPE NICHT AN",
       "NO TOQUES LA MUÑECA", "不要碰那个娃娃", "人形に触れるな", "NIE DOTYKAJ LALKI", "NÃO TOQUE NA BONECA",
       "НЕ ТРОГАЙ КУКЛУ"},
      {"CANDLES", "MUMLAR", "LES BOUGIES", "KERZEN", "VELAS", "蜡烛", "ろうそく", "ŚWIECE", "VELAS", "СВЕЧИ"},
      {"Four candles, the knife, the black book and the doll's mask. Lay all seven on the altar upstairs and the doll "
       "can bleed like any of us. Until then nothing we do to it lasts.",
       "Dört mum, bıçak, kara kitap ve bebeğin maskesi. Yedisini de üst kattaki sunağa koyun; bebek de bizim gibi "
       "kanar. O zamana dek ona yaptığımız hiçbir şey kalıcı olmaz.",
       "Quatre bougies, le couteau, le livre noir et le masque de la poupée. Posez les sept sur l'autel à l'étage et "
       "la poupée saignera comme nous. D'ici là, rien de ce qu'on lui fait ne dure.",
       "Vier Kerzen, das Messer, das schwarze Buch und die Maske der Puppe. Legt alle sieben oben auf den Altar, dann "
       "blutet die Puppe wie wir. Bis dahin hält nichts, was wir ihr antun.",
       "Cuatro velas, el cuchillo, el libro negro y la máscara de la muñeca. Poned los siete en el altar de arriba y "
       "la muñeca sangrará como cualquiera de nosotros. Hasta entonces, nada de lo que le hagamos dura.",
       "四根蜡烛、那把刀、黑色的书和娃娃的面具。把七样东西都放到楼上的祭坛上，娃娃就会像我们一样流血。在那之前，我们对它做什么都没用。",
       "四本のろうそく、ナイフ、黒い本、そして人形の仮面。七つすべてを上の階の祭壇に置けば、人形も我々と同じように血を流す。それまでは何をしても無駄だ。",
       "Cztery świece, nóż, czarna księga i maska lalki. Połóżcie wszystkie siedem na ołtarzu na piętrze, a lalka "
       "zacznie krwawić jak każdy z nas. Do tego czasu nic, co jej zrobimy, nie trwa.",
       "Quatro velas, a faca, o livro negro e a máscara da boneca. Coloquem os sete no altar lá em cima e a boneca "
       "sangra como qualquer um de nós. Até lá, nada do que fizermos a ela dura.",
       "Четыре свечи, нож, чёрная книга и маска куклы. Положите все семь на алтарь наверху, и кукла будет истекать "
       "кровью, как любой из нас. До тех пор ничто не причинит ей вреда надолго."},
      {"The rats in the toilets and the store room are not ordinary rats. While they live, the doll heals. Kill them "
       "first.",
       "Tuvaletlerdeki ve depodaki fareler sıradan fareler değil. Onlar yaşadıkça bebek iyileşir. Önce onları öldürün.",
       "Les rats des toilettes et de la réserve ne sont pas des rats ordinaires. Tant qu'ils vivent, la poupée guérit. "
       "Tuez-les d'abord.",
       "Die Ratten in den Toiletten und im Lager sind keine gewöhnlichen Ratten. Solange sie leben, heilt die Puppe. "
       "Tötet sie zuerst.",
       "Las ratas de los baños y del almacén no son ratas normales. Mientras vivan, la muñeca se cura. Matadlas primero.",
       "厕所和储藏室里的老鼠不是普通的老鼠。只要它们活着，娃娃就会痊愈。先杀了它们。",
       "トイレと倉庫のネズミはただのネズミではない。奴らが生きている限り、人形は傷が治る。先に始末しろ。",
       "Szczury w toaletach i w magazynie nie są zwykłymi szczurami. Dopóki żyją, lalka się leczy. Zabijcie je najpierw.",
       "Os ratos dos banheiros e do depósito não são ratos comuns. Enquanto viverem, a boneca se cura. Matem-nos primeiro.",
       "Крысы в туалетах и в кладовой — не обычные крысы. Пока они живы, кукла исцеляется. Убейте их первыми."},
      {"The old computer will not start its system without the serial key. I wrote the key on the wall of the "
       "computer room, and again upstairs, in case someone wipes one off.",
       "Eski bilgisayar seri anahtar olmadan sistemini başlatmaz. Anahtarı bilgisayar odasının duvarına yazdım, biri "
       "silerse diye bir de üst kata.",
       "Le vieil ordinateur ne démarre pas son système sans la clé de série. J'ai écrit la clé sur le mur de la salle "
       "informatique, et encore à l'étage, au cas où quelqu'un en effacerait une.",
       "Der alte Computer startet sein System nicht ohne den Seriencode. Ich habe ihn an die Wand des Computerraums "
       "geschrieben und noch einmal oben, falls jemand einen wegwischt.",
       "El viejo ordenador no arranca su sistema sin la clave de serie. Escribí la clave en la pared de la sala de "
       "ordenadores, y otra vez arriba, por si alguien borra una.",
       "没有序列号，那台旧电脑启动不了系统。我把序列号写在了电脑室的墙上，楼上也写了一遍，以防有人擦掉一个。",
       "古いコンピューターはシリアルキーがないとシステムが起動しない。キーはコンピューター室の壁に書いた。誰かが消した時のために、上の階にももう一度書いた。",
       "Stary komputer nie uruchomi systemu bez klucza seryjnego. Zapisałem klucz na ścianie pracowni komputerowej i "
       "jeszcze raz na piętrze, na wypadek gdyby ktoś jeden zmazał.",
       "O computador velho não inicia o sistema sem a chave de série. Escrevi a chave na parede da sala de "
       "computadores, e de novo lá em cima, caso alguém apague uma.",
       "Старый компьютер не запустит систему без серийного ключа. Я написал ключ на стене компьютерного класса и ещё "
       "раз наверху, на случай если кто-то сотрёт один."},
      {"The computer in the computer room needs to be formatted with the CD. The CD is locked in the safe. The lab "
       "code shows on the library screen once the computer runs.",
       "Bilgisayar odasındaki bilgisayarın CD ile biçimlendirilmesi gerek. CD kasada kilitli. Bilgisayar çalışınca "
       "laboratuvar kodu kütüphane ekranında görünür.",
       "L'ordinateur de la salle informatique doit être formaté avec le CD. Le CD est enfermé dans le coffre. Le code "
       "du labo s'affiche sur l'écran de la bibliothèque une fois l'ordinateur lancé.",
       "Der Computer im Computerraum muss mit der CD formatiert werden. Die CD liegt im Tresor. Der Laborcode "
       "erscheint auf dem Bildschirm der Bibliothek, sobald der Computer läuft.",
       "Hay que formatear el ordenador de la sala de ordenadores con el CD. El CD está encerrado en la caja fuerte. "
       "El código del laboratorio aparece en la pantalla de la biblioteca cuando el ordenador funciona.",
       "电脑室里的电脑需要用光盘格式化。光盘锁在保险箱里。电脑一运行，实验室密码就会显示在图书馆的屏幕上。",
       "コンピューター室のコンピューターはCDでフォーマットする必要がある。CDは金庫の中だ。コンピューターが動けば、実験室のコードが図書室の画面に出る。",
       "Komputer w pracowni trzeba sformatować płytą. Płyta jest zamknięta w sejfie. Kod do laboratorium pojawi się "
       "na ekranie w bibliotece, gdy komputer ruszy.",
       "O computador da sala de computadores precisa ser formatado com o CD. O CD está trancado no cofre. O código do "
       "laboratório aparece na tela da biblioteca quando o computador liga.",
       "Компьютер в компьютерном классе нужно отформатировать диском. Диск заперт в сейфе. Код лаборатории появится "
       "на экране в библиотеке, когда компьютер заработает."},
      {"I left the red key in the last classroom by the yard. It opens the chain on the stairs.",
       "Kırmızı anahtarı bahçe tarafındaki son sınıfta bıraktım. Merdivendeki zinciri o açar.",
       "J'ai laissé la clé rouge dans la dernière salle de classe, côté cour. Elle ouvre la chaîne de l'escalier.",
       "Ich habe den roten Schlüssel im letzten Klassenzimmer am Hof gelassen. Er öffnet die Kette an der Treppe.",
       "Dejé la llave roja en la última aula junto al patio. Abre la cadena de la escalera.",
       "我把红钥匙留在了靠院子的最后一间教室里。它能打开楼梯上的锁链。",
       "赤い鍵は中庭側の一番奥の教室に置いてきた。階段の鎖はそれで開く。",
       "Zostawiłem czerwony klucz w ostatniej klasie przy podwórzu. Otwiera łańcuch na schodach.",
       "Deixei a chave vermelha na última sala de aula perto do pátio. Ela abre a corrente da escada.",
       "Я оставил красный ключ в последнем классе у двора. Он открывает цепь на лестнице."},
      {"The blue key is in the library, in the corner by the window. The gym stays chained without it.",
       "Mavi anahtar kütüphanede, pencerenin yanındaki köşede. O olmadan spor salonu zincirli kalır.",
       "La clé bleue est à la bibliothèque, dans le coin près de la fenêtre. Sans elle, le gymnase reste enchaîné.",
       "Der blaue Schlüssel ist in der Bibliothek, in der Ecke am Fenster. Ohne ihn bleibt die Turnhalle angekettet.",
       "La llave azul está en la biblioteca, en el rincón junto a la ventana. Sin ella, el gimnasio sigue encadenado.",
       "蓝钥匙在图书馆靠窗的角落里。没有它，体育馆的锁链就打不开。",
       "青い鍵は図書室の窓際の隅にある。それがなければ体育館は鎖で閉ざされたままだ。",
       "Niebieski klucz jest w bibliotece, w rogu przy oknie. Bez niego sala gimnastyczna zostaje zamknięta na łańcuch.",
       "A chave azul está na biblioteca, no canto perto da janela. Sem ela, o ginásio continua acorrentado.",
       "Синий ключ в библиотеке, в углу у окна. Без него спортзал останется на цепи."},
      {"It walks the corridors at night. It cannot be hurt until the ritual is done. Hide in a cabinet or a barrel "
       "when you hear it laugh.",
       "Geceleri koridorlarda dolaşır. Ritüel tamamlanana kadar ona zarar verilemez. Güldüğünü duyunca bir dolaba ya "
       "da bir fıçıya saklan.",
       "Elle arpente les couloirs la nuit. On ne peut pas la blesser avant la fin du rituel. Cache-toi dans une "
       "armoire ou un tonneau quand tu l'entends rire.",
       "Sie geht nachts durch die Flure. Bis das Ritual vollzogen ist, kann man ihr nichts anhaben. Versteck dich in "
       "einem Schrank oder einem Fass, wenn du sie lachen hörst.",
       "Recorre los pasillos de noche. No se le puede herir hasta que se complete el ritual. Escóndete en un armario o "
       "en un barril cuando la oigas reír.",
       "它夜里在走廊上游荡。仪式完成之前，它不会受伤。听到它笑的时候，就躲进柜子或木桶里。",
       "夜になると廊下を歩き回る。儀式が終わるまで傷ひとつ付けられない。笑い声が聞こえたら戸棚か樽に隠れろ。",
       "Nocą chodzi po korytarzach. Nie da się jej zranić, dopóki rytuał nie zostanie dokończony. Gdy usłyszysz jej "
       "śmiech, schowaj się w szafce albo w beczce.",
       "Ela anda pelos corredores à noite. Não pode ser ferida até o ritual terminar. Esconda-se num armário ou num "
       "barril quando a ouvir rir.",
       "По ночам она бродит по коридорам. Пока ритуал не завершён, ей не навредить. Услышишь её смех — прячься в "
       "шкаф или в бочку."},
      {"I can hear the bell even when it is quiet. The elevator has not moved in years, but its light still comes "
       "on. I am not coming back down.",
       "Sessizken bile zili duyabiliyorum. Asansör yıllardır kıpırdamadı ama ışığı hâlâ yanıyor. Aşağı geri "
       "inmeyeceğim.",
       "J'entends la cloche même quand tout est silencieux. L'ascenseur n'a pas bougé depuis des années, mais sa "
       "lumière s'allume encore. Je ne redescendrai pas.",
       "Ich höre die Glocke, selbst wenn es still ist. Der Aufzug hat sich seit Jahren nicht bewegt, aber sein Licht "
       "geht noch an. Ich komme nicht wieder herunter.",
       "Oigo la campana incluso cuando todo está en silencio. El ascensor no se mueve desde hace años, pero su luz aún "
       "se enciende. No voy a volver a bajar.",
       "即使四下无声，我也能听见钟声。电梯好几年没动过了，可它的灯还会亮。我不会再下去了。",
       "静かな時でも鐘の音が聞こえる。エレベーターは何年も動いていないのに、まだ明かりが点く。私はもう下には戻らない。",
       "Słyszę dzwon nawet wtedy, gdy jest cicho. Winda nie ruszyła się od lat, a jej światło wciąż się zapala. Nie "
       "zejdę już na dół.",
       "Consigo ouvir o sino mesmo quando está tudo quieto. O elevador não se move há anos, mas a luz dele ainda "
       "acende. Eu não vou voltar lá para baixo.",
       "Я слышу колокол, даже когда тихо. Лифт не двигался много лет, но его свет всё ещё загорается. Я больше не "
       "спущусь."},
      {"One candle is in the shed in the yard, one in the store room behind the safe room, one in the gym and one "
       "upstairs in the last classroom.",
       "Bir mum bahçedeki barakada, biri kasa odasının arkasındaki depoda, biri spor salonunda, biri de üst kattaki "
       "son sınıfta.",
       "Une bougie est dans la cabane de la cour, une dans la réserve derrière la salle du coffre, une au gymnase et "
       "une à l'étage, dans la dernière salle de classe.",
       "Eine Kerze ist im Schuppen auf dem Hof, eine im Lager hinter dem Tresorraum, eine in der Turnhalle und eine "
       "oben im letzten Klassenzimmer.",
       "Hay una vela en el cobertizo del patio, otra en el almacén detrás de la sala de la caja fuerte, otra en el "
       "gimnasio y otra arriba, en la última aula.",
       "一根蜡烛在院子的棚屋里，一根在保险箱房间后面的储藏室里，一根在体育馆，还有一根在楼上最后一间教室里。",
       "ろうそくは一本が中庭の物置、一本が金庫室の奥の倉庫、一本が体育館、そして一本が上の階の一番奥の教室にある。",
       "Jedna świeca jest w szopie na podwórzu, jedna w magazynie za pokojem z sejfem, jedna w sali gimnastycznej i "
       "jedna na piętrze, w ostatniej klasie.",
       "Uma vela está no galpão do pátio, uma no depósito atrás da sala do cofre, uma no ginásio e uma lá em cima, "
       "na última sala de aula.",
       "Одна свеча в сарае во дворе, одна в кладовой за комнатой с сейфом, одна в спортзале и одна наверху, в "
       "последнем классе."},

      // ---- School: names of pointed-at objects ----
      {"Altar", "Sunak", "Autel", "Altar", "Altar", "祭坛", "祭壇", "Ołtarz", "Altar", "Алтарь"},
      {"Safe", "Kasa", "Coffre-fort", "Tresor", "Caja fuerte", "保险箱", "金庫", "Sejf", "Cofre", "Сейф"},
      {"Clear", "Sil", "Effacer", "Löschen", "Borrar", "清除", "クリア", "Wyczyść", "Limpar", "Сброс"},
      {"Enter", "Gir", "Entrée", "Eingabe", "Intro", "确认", "決定", "Zatwierdź", "Confirmar", "Ввод"},
      {"Computer", "Bilgisayar", "Ordinateur", "Computer", "Ordenador", "电脑", "コンピューター", "Komputer",
       "Computador", "Компьютер"},
      {"Computer case", "Bilgisayar kasası", "Unité centrale", "Computergehäuse", "Torre del ordenador", "电脑主机",
       "パソコン本体", "Obudowa komputera", "Gabinete do computador", "Системный блок"},
      {"CD-ROM drive", "CD-ROM sürücüsü", "Lecteur de CD-ROM", "CD-ROM-Laufwerk", "Unidad de CD-ROM", "光驱",
       "CD-ROMドライブ", "Napęd CD-ROM", "Drive de CD-ROM", "Дисковод CD-ROM"},
      {"Cabinet", "Dolap", "Armoire", "Schrank", "Armario", "柜子", "戸棚", "Szafka", "Armário", "Шкаф"},
      {"Cage lock", "Kafes kilidi", "Serrure de la cage", "Käfigschloss", "Cerradura de la jaula", "笼子的锁", "檻の錠前",
       "Zamek klatki", "Fechadura da jaula", "Замок клетки"},
      {"Door", "Kapı", "Porte", "Tür", "Puerta", "门", "ドア", "Drzwi", "Porta", "Дверь"},
      {"Metal door", "Metal kapı", "Porte métallique", "Metalltür", "Puerta metálica", "铁门", "鉄の扉", "Metalowe drzwi",
       "Porta de metal", "Металлическая дверь"},
      {"Red lock", "Kırmızı kilit", "Cadenas rouge", "Rotes Schloss", "Candado rojo", "红色的锁", "赤い錠前",
       "Czerwona kłódka", "Cadeado vermelho", "Красный замок"},
      {"Blue lock", "Mavi kilit", "Cadenas bleu", "Blaues Schloss", "Candado azul", "蓝色的锁", "青い錠前",
       "Niebieska kłódka", "Cadeado azul", "Синий замок"},
      {"Yellow lock", "Sarı kilit", "Cadenas jaune", "Gelbes Schloss", "Candado amarillo", "黄色的锁", "黄色い錠前",
       "Żółta kłódka", "Cadeado amarelo", "Жёлтый замок"},
      {"Red key", "Kırmızı anahtar", "Clé rouge", "Roter Schlüssel", "Llave roja", "红钥匙", "赤い鍵", "Czerwony klucz",
       "Chave vermelha", "Красный ключ"},
      {"Blue key", "Mavi anahtar", "Clé bleue", "Blauer Schlüssel", "Llave azul", "蓝钥匙", "青い鍵", "Niebieski klucz",
       "Chave azul", "Синий ключ"},
      {"Yellow key", "Sarı anahtar", "Clé jaune", "Gelber Schlüssel", "Llave amarilla", "黄钥匙", "黄色い鍵", "Żółty klucz",
       "Chave amarela", "Жёлтый ключ"},
      {"Axe", "Balta", "Hache", "Axt", "Hacha", "斧头", "斧", "Topór", "Machado", "Топор"},
      {"Revolver", "Tabanca", "Revolver", "Revolver", "Revólver", "左轮手枪", "リボルバー", "Rewolwer", "Revólver",
       "Револьвер"},
      {"Bullets", "Mermiler", "Balles", "Patronen", "Balas", "子弹", "弾丸", "Naboje", "Balas", "Патроны"},
      {"Bandage", "Bandaj", "Bandage", "Verband", "Venda", "绷带", "包帯", "Bandaż", "Atadura", "Бинт"},
      {"Format CD", "Biçimlendirme CD'si", "CD de formatage", "Formatier-CD", "CD de formateo", "格式化光盘",
       "フォーマット用CD", "Płyta formatująca", "CD de formatação", "Диск для форматирования"},
      {"Ritual candle", "Ritüel mumu", "Bougie rituelle", "Ritualkerze", "Vela ritual", "仪式蜡烛", "儀式のろうそく",
       "Świeca rytualna", "Vela ritual", "Ритуальная свеча"},
      {"Ritual knife", "Ritüel bıçağı", "Couteau rituel", "Ritualmesser", "Cuchillo ritual", "仪式匕首", "儀式のナイフ",
       "Nóż rytualny", "Faca ritual", "Ритуальный нож"},
      {"Ritual book", "Ritüel kitabı", "Livre rituel", "Ritualbuch", "Libro ritual", "仪式之书", "儀式の本",
       "Księga rytualna", "Livro ritual", "Ритуальная книга"},
      {"Doll mask", "Bebek maskesi", "Masque de poupée", "Puppenmaske", "Máscara de muñeca", "娃娃面具", "人形の仮面",
       "Maska lalki", "Máscara de boneca", "Маска куклы"},
      {"Serial key note", "Seri anahtar notu", "Note de la clé de série", "Notiz mit dem Seriencode",
       "Nota de la clave de serie", "序列号纸条", "シリアルキーのメモ", "Notatka z kluczem seryjnym",
       "Bilhete da chave de série", "Записка с серийным ключом"},

      // ---- Settings panel: a bind button waiting for its key ----
      {"Press a key...", "Bir tuşa bas...", "Appuie sur une touche...", "Drück eine Taste...", "Pulsa una tecla...",
       "请按下一个键……", "キーを押してください…", "Naciśnij klawisz...", "Pressione uma tecla...", "Нажмите клавишу..."},

      // ---- School computer: its screens ----
      {"HOLLOWBELL BIOS 1.02\nMemory test: 640K OK\nStarting the system...",
       "HOLLOWBELL BIOS 1.02\nBellek testi: 640K TAMAM\nSistem başlatılıyor...",
       "HOLLOWBELL BIOS 1.02\nTest mémoire : 640K OK\nDémarrage du système...",
       "HOLLOWBELL BIOS 1.02\nSpeichertest: 640K OK\nSystem wird gestartet...",
       "HOLLOWBELL BIOS 1.02\nPrueba de memoria: 640K OK\nIniciando el sistema...",
       "HOLLOWBELL BIOS 1.02\n内存检测：640K 正常\n正在启动系统...",
       "HOLLOWBELL BIOS 1.02\nメモリテスト：640K OK\nシステムを起動しています...",
       "HOLLOWBELL BIOS 1.02\nTest pamięci: 640K OK\nUruchamianie systemu...",
       "HOLLOWBELL BIOS 1.02\nTeste de memória: 640K OK\nIniciando o sistema...",
       "HOLLOWBELL BIOS 1.02\nТест памяти: 640K OK\nЗапуск системы..."},
      {"Please wait...", "Lütfen bekleyin...", "Veuillez patienter...", "Bitte warten...", "Espere, por favor...",
       "请稍候...", "お待ちください...", "Proszę czekać...", "Aguarde...", "Пожалуйста, подождите..."},
      {"Mail", "Posta", "Courrier", "Post", "Correo", "邮件", "メール", "Poczta", "Correio", "Почта"},
      Same("XXX"),
      Same("open_me.exe"),
      {"From: the caretaker", "Kimden: hademe", "De : le concierge", "Von: dem Hausmeister", "De: el conserje",
       "发件人：校工", "差出人：用務員", "Od: woźny", "De: o zelador", "От: сторож"},
      {"From: the headmaster", "Kimden: müdür", "De : le directeur", "Von: dem Schulleiter", "De: el director",
       "发件人：校长", "差出人：校長", "Od: dyrektor", "De: o diretor", "От: директор"},
      {"The bell in the tower rang again last night. I did not ring it. I have locked the laboratory; its code is on "
       "the screen in the library.",
       "Kuledeki zil dün gece yine çaldı. Ben çalmadım. Laboratuvarı kilitledim; kodu kütüphanedeki ekranda.",
       "La cloche de la tour a encore sonné cette nuit. Ce n'était pas moi. J'ai fermé le laboratoire ; son code est "
       "sur l'écran de la bibliothèque.",
       "Die Glocke im Turm hat letzte Nacht wieder geläutet. Ich war es nicht. Ich habe das Labor abgeschlossen; der "
       "Code steht auf dem Bildschirm in der Bibliothek.",
       "La campana de la torre volvió a sonar anoche. Yo no la toqué. He cerrado el laboratorio; su código está en "
       "la pantalla de la biblioteca.",
       "昨晚塔楼的钟又响了。不是我敲的。我锁上了实验室，密码在图书馆的屏幕上。",
       "昨夜また塔の鐘が鳴った。私は鳴らしていない。実験室には鍵をかけた。暗証番号は図書室の画面にある。",
       "Dzwon w wieży znów dzwonił zeszłej nocy. To nie ja. Zamknąłem laboratorium; jego kod jest na ekranie w "
       "bibliotece.",
       "O sino da torre tocou de novo ontem à noite. Não fui eu. Tranquei o laboratório; o código está na tela da "
       "biblioteca.",
       "Колокол в башне снова звонил прошлой ночью. Это был не я. Я запер лабораторию; её код на экране в "
       "библиотеке."},
      {"Whatever you hear, do not let the bell ring while you are inside. Something comes when it rings.",
       "Ne duyarsan duy, içerideyken zilin çalmasına izin verme. Çaldığında bir şey geliyor.",
       "Quoi que tu entendes, ne laisse pas sonner la cloche tant que tu es à l'intérieur. Quelque chose vient quand "
       "elle sonne.",
       "Was du auch hörst, lass die Glocke nicht läuten, solange du drinnen bist. Wenn sie läutet, kommt etwas.",
       "Oigas lo que oigas, no dejes que suene la campana mientras estés dentro. Algo viene cuando suena.",
       "无论听到什么，你在里面的时候都别让钟响起。钟一响，就会有东西过来。",
       "何が聞こえても、中にいる間は鐘を鳴らさせるな。鐘が鳴ると何かが来る。",
       "Cokolwiek usłyszysz, nie pozwól, by dzwon zadzwonił, gdy jesteś w środku. Gdy dzwoni, coś przychodzi.",
       "Seja o que for que ouvir, não deixe o sino tocar enquanto estiver lá dentro. Algo vem quando ele toca.",
       "Что бы ты ни услышал, не дай колоколу зазвонить, пока ты внутри. Когда он звонит, что-то приходит."},
      {"Do you want to open it?", "Açmak istiyor musun?", "Veux-tu l'ouvrir ?", "Willst du es öffnen?",
       "¿Quieres abrirlo?", "你想打开它吗？", "開きますか？", "Chcesz to otworzyć?", "Quer abrir?", "Хочешь открыть?"},
      {"YES", "EVET", "OUI", "JA", "SÍ", "是", "はい", "TAK", "SIM", "ДА"},
      {"NO", "HAYIR", "NON", "NEIN", "NO", "否", "いいえ", "NIE", "NÃO", "НЕТ"},
      {"I SEE YOU", "SENİ GÖRÜYORUM", "JE TE VOIS", "ICH SEHE DICH", "TE VEO", "我看见你了", "見えているぞ",
       "WIDZĘ CIĘ", "EU TE VEJO", "Я ВИЖУ ТЕБЯ"},
      {"Installing the system...\nDo not open the drive.", "Sistem kuruluyor...\nSürücüyü açmayın.",
       "Installation du système...\nN'ouvrez pas le lecteur.", "System wird installiert...\nLaufwerk nicht öffnen.",
       "Instalando el sistema...\nNo abra la unidad.", "正在安装系统...\n请勿打开光驱。",
       "システムをインストールしています...\nドライブを開けないでください。", "Instalowanie systemu...\nNie otwieraj napędu.",
       "Instalando o sistema...\nNão abra o drive.", "Установка системы...\nНе открывайте дисковод."},
      {"Enter the serial key", "Seri anahtarı girin", "Saisissez la clé de série", "Seriennummer eingeben",
       "Introduzca la clave de serie", "请输入序列号", "シリアルキーを入力してください", "Wpisz klucz seryjny",
       "Digite a chave de série", "Введите серийный ключ"},
      {"NEXT", "İLERİ", "SUIVANT", "WEITER", "SIGUIENTE", "下一步", "次へ", "DALEJ", "PRÓXIMO", "ДАЛЕЕ"},
      {"Wrong serial key", "Yanlış seri anahtarı", "Clé de série incorrecte", "Falsche Seriennummer",
       "Clave de serie incorrecta", "序列号错误", "シリアルキーが違います", "Błędny klucz seryjny",
       "Chave de série incorreta", "Неверный серийный ключ"},
      {"Formatting the disk...", "Disk biçimlendiriliyor...", "Formatage du disque...", "Festplatte wird formatiert...",
       "Formateando el disco...", "正在格式化磁盘...", "ディスクをフォーマットしています...", "Formatowanie dysku...",
       "Formatando o disco...", "Форматирование диска..."},
      {"The system is repaired. Restarting...", "Sistem onarıldı. Yeniden başlatılıyor...",
       "Le système est réparé. Redémarrage...", "Das System ist repariert. Neustart...",
       "El sistema está reparado. Reiniciando...", "系统已修复。正在重新启动...", "システムは修復されました。再起動しています...",
       "System naprawiony. Ponowne uruchamianie...", "O sistema foi reparado. Reiniciando...",
       "Система восстановлена. Перезагрузка..."},
      {"A fatal error has occurred and the system has been halted.\n\nPress the power button on the case to restart.",
       "Ölümcül bir hata oluştu ve sistem durduruldu.\n\nYeniden başlatmak için kasadaki güç düğmesine basın.",
       "Une erreur fatale s'est produite et le système a été arrêté.\n\nAppuyez sur le bouton d'alimentation de "
       "l'unité centrale pour redémarrer.",
       "Ein schwerer Fehler ist aufgetreten, das System wurde angehalten.\n\nZum Neustart den Einschaltknopf am "
       "Gehäuse drücken.",
       "Se ha producido un error fatal y el sistema se ha detenido.\n\nPulse el botón de encendido de la torre para "
       "reiniciar.",
       "发生致命错误，系统已停止。\n\n请按主机上的电源按钮重新启动。",
       "致命的なエラーが発生し、システムは停止しました。\n\n再起動するには本体の電源ボタンを押してください。",
       "Wystąpił błąd krytyczny i system został zatrzymany.\n\nNaciśnij przycisk zasilania na obudowie, aby uruchomić "
       "ponownie.",
       "Ocorreu um erro fatal e o sistema foi interrompido.\n\nPressione o botão de energia do gabinete para "
       "reiniciar.",
       "Произошла критическая ошибка, система остановлена.\n\nНажмите кнопку питания на корпусе, чтобы "
       "перезапустить."},
  };
}

// The rows together with their index. The members are initialised in the order they are declared
// and the constructor body runs last, so the rows are complete before the index is filled from
// them. The index is never updated afterwards, so the rows must not be changed, added to or
// reordered once a Table exists; the only instance is const, which enforces this.
struct Table {
  std::vector<LocalizedText> rows = BuildRows();
  // Maps English wording to a position in `rows`. The keys are copies of the English texts, so the
  // map does not depend on the row's own storage. Positions are kept and not pointers, so the
  // index would still be right if a Table were copied or moved. With the list as written,
  // "HOLLOWBELL" maps to 0, "E" to 1, "LOADING" to 2 and "Radio" to 5.
  std::unordered_map<std::string, size_t> byEnglish;
  Table() {
    // emplace leaves an existing key alone, so if two rows had the same English text the first
    // would win and the second could be reached only through FixedTexts(). One English wording can
    // therefore have only one set of translations here; a word that needs two different
    // translations needs two different English texts. Case counts as a difference: "Settings" and
    // "SETTINGS" are separate rows, and so are "School file" and "school file".
    for (size_t i = 0; i < rows.size(); ++i) byEnglish.emplace(rows[i].english, i);
  }
};

// The single way to the table for both public functions, so they always see the same rows and a
// pointer from one lies inside the vector returned by the other.
const Table& TheTable() {
  // Built on the first call and not at program start, so code that runs while other statics are
  // being initialised can already ask for texts. The language guarantees that threads arriving
  // together wait for one construction and then share the result. After that it is only read, so
  // lookups need no lock. It is destroyed at program exit, so a static object that uses texts in
  // its destructor must have called this before its own construction finished, which makes the
  // table outlive it.
  static const Table table;
  return table;
}

}  // namespace

// Returns the table's own vector, not a copy, so bind the result to a const reference to avoid
// duplicating every text. The rows come in the order they are written in BuildRows, which means
// that moving a row changes its position for anyone who walks or numbers this list, though not for
// lookups by English text.
const std::vector<LocalizedText>& FixedTexts() { return TheTable().rows; }

// Finds the row whose English text equals `english` byte for byte, or returns null, so the caller
// must test the result before using it. Nothing is trimmed or folded: case, line breaks and the
// double spaces around dashes all count. "Q  -  stand up" is found, while the same words with
// single spaces are not. Rewording the English column therefore also means changing each caller
// that looks the row up, whereas the other columns can be edited freely. The pointer belongs to
// the table, so it must not be deleted, and it can be kept without copying the row.
const LocalizedText* FindFixedText(std::string_view english) {
  const Table& t = TheTable();
  // The map is keyed by std::string and has no hash that accepts a view, so find needs a real
  // string. Building one also copies exactly the view's length, so the caller's text does not have
  // to end in a zero byte. The cost is a temporary copy and a hash over the whole text on each
  // call, which is small for a label but grows with page-long notes; code that shows the same text
  // every frame can keep the returned pointer.
  auto it = t.byEnglish.find(std::string(english));
  // The index holds a position, so the row is fetched from `rows` here: "Radio" finds 5 and
  // returns the address of rows[5], while "RADIO" matches no key and returns null. The position
  // needs no range check, because it was taken from this same vector, which has not changed since.
  return it == t.byEnglish.end() ? nullptr : &t.rows[it->second];
}

}  // namespace hb::content
