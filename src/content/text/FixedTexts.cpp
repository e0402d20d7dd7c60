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
