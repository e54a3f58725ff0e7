// The diary query's range tests decided on the record bytes against the exact comparison
// they stand for.
#include <gtest/gtest.h>

#include "accounts/listagemdiario.h"
#include "platform/cp1252.h"

namespace filtrodiario_test {

using namespace contas;

// Histories as stored (single-byte), with the cases that need care: accents, lower case,
// punctuation, inner and outer blanks, empty, and letter pairs some locales join.
const char* const kHistorias[] = {
    "Quota de mar\xE7o", "QUOTA JANEIRO 2024", "quota", "", "   ", "\xC1gua", "\xE1gua", "Z\xE9", "ZZZZ",
    "ZZZZZ", "ZZZ", "zzzz", "Zzzz  ", "ZZZ Z", "ZZZ-", "Z-Z", "A B", "AB", "A-B", "A\xE7\xE3o", "10 quotas", "9",
    "#1", "(ref)", "\xC9", "\xD1", "\x9C" "uvre", "\x80 5", "Pagamento - luz", "  Lado", "l\xB7l", "CH", "CI",
    "AA", "aa", "A\xADZ", "\xADZZZZZ", "M", "m", "Mb", "QUOTA", "quota de", "Quota-de"};

const char* const kLimites[] = {"", "A", "ZZZZ", "M", "QUOTA", "QUOTA DE", "\xC1", "\xC1GUA", "Z-", "9", "A B",
                                "1", "\xC7" "A", "ZZ Z", "AA", "CH", "ZZZZZZZZZ"};

QString limite(const char* s) { return plat::cp1252::decode(s, int(qstrlen(s))).trimmed().toUpper(); }

// What the history test means: the stored text without the blanks and NULs around it,
// upper-cased, in the locale's order.
int exata(const QByteArray& h, const QString& l) {
  QByteArray t = h;
  while (!t.isEmpty() && (t.back() == ' ' || t.back() == '\0')) t.chop(1);
  while (!t.isEmpty() && (t.front() == ' ' || t.front() == '\0')) t.remove(0, 1);
  return CompararTextoLocal(plat::cp1252::decode(t).toUpper(), l);
}

RegDiario movimento(const QString& codigo, const QString& historico) {
  RegDiario m;
  m.NumRegisto = 1;
  m.Data = QStringLiteral("10-03-2024");
  m.CodInt = 1;
  m.Codigo = codigo;
  m.TipoDocumento = 1;
  m.Historico = historico;
  return m;
}

FiltroDiario filtro(const QString& contaDe, const QString& contaAte, const QString& hDe, const QString& hAte) {
  CamposFiltroDiario c;
  c.registoDe = QStringLiteral("1");
  c.registoAte = QStringLiteral("9");
  c.desde = QStringLiteral("01-01-2024");
  c.ate = QStringLiteral("31-12-2024");
  c.contaDe = contaDe;
  c.contaAte = contaAte;
  c.historicoDe = hDe;
  c.historicoAte = hAte;
  c.docDe = 0;
  c.docAte = 0;
  return MontarFiltroDiario(c, ModoDiario::Validos);
}

TEST(FiltroDiario, QuickHistoryComparisonAgreesWithTheLocale) {
  int decididas = 0, total = 0;
  for (const char* h : kHistorias) {
    const QByteArray b(h);
    for (const char* l : kLimites) {
      const QString lim = limite(l);
      const std::optional<int> r = CompararHistoricoRapido(b, lim);
      ++total;
      if (!r) continue;
      ++decididas;
      EXPECT_EQ(*r, exata(b, lim)) << h << " / " << l;
    }
  }
  // The usual histories are decided on the bytes in the program's locale.
  EXPECT_GT(decididas, total / 2);
  EXPECT_EQ(CompararHistoricoRapido("Quota de mar\xE7o", QStringLiteral("ZZZZ")), std::optional<int>(-1));
  EXPECT_EQ(CompararHistoricoRapido("ZZZZZ", QStringLiteral("ZZZZ")), std::optional<int>(1));
  EXPECT_EQ(CompararHistoricoRapido("zzzz  ", QStringLiteral("ZZZZ")), std::optional<int>(0));
  EXPECT_EQ(CompararHistoricoRapido("A B", QStringLiteral("AB")), std::optional<int>(-1));
  // Where an accent or a sign comes first only the locale can tell.
  EXPECT_EQ(CompararHistoricoRapido("\xC1gua", QStringLiteral("B")), std::nullopt);
  EXPECT_EQ(CompararHistoricoRapido("A-B", QStringLiteral("AB")), std::nullopt);
}

TEST(FiltroDiario, HistoryRangeAsTheLocaleOrdersIt) {
  for (const char* h : kHistorias) {
    const QString historico = plat::cp1252::decode(h, int(qstrlen(h)));
    for (const char* de : kLimites)
      for (const char* ate : {"ZZZZ", "M", "\xC1GUA", "", "A B"}) {
        const bool esperado = exata(QByteArray(h), limite(de)) >= 0 && exata(QByteArray(h), limite(ate)) <= 0;
        EXPECT_EQ(PassaFiltroDiario(movimento(QStringLiteral("6"), historico),
                                    filtro(QStringLiteral("0"), QStringLiteral("9"), QString::fromLatin1(de),
                                           QString::fromLatin1(ate))),
                  esperado)
            << h << " / " << de << " .. " << ate;
      }
  }
}

TEST(FiltroDiario, AccountRangeAsTextComparison) {
  // Codes as stored, against the exact test: the decoded code without the blanks around
  // it, compared as text with each bound.
  const QString codigos[] = {QStringLiteral("6"),    QStringLiteral("62"),  QStringLiteral("621"),
                             QStringLiteral(" 62"),  QStringLiteral("6 2"), QString(),
                             QStringLiteral("Ç1"),   QStringLiteral("€"),  QStringLiteral("z"),
                             QStringLiteral("62z"),  QStringLiteral("7"),   QStringLiteral("123456789012"),
                             QStringLiteral("6211"), QStringLiteral("5"),   QStringLiteral("  621 ")};
  const QString limites[][2] = {{"6", "6z"},   {"0", "zzzz"}, {"62", "62"},  {"", ""},   {"6", "7"},
                                {"Ç", "Çz"},   {"€", "€z"},   {"Ω", "zz"},   {"6", "Ω"}, {"62 ", "621"}};
  for (const QString& c : codigos)
    for (const auto& l : limites) {
      const QString t = c.trimmed();
      const bool esperado = t.compare(l[0]) >= 0 && t.compare(l[1]) <= 0;
      // A bound with a character the code page lacks is compared, for a plain code, as
      // its stored form ('?').
      const bool perdido = plat::cp1252::decode(plat::cp1252::encode(l[0])) != l[0] ||
                           plat::cp1252::decode(plat::cp1252::encode(l[1])) != l[1];
      if (perdido) continue;
      EXPECT_EQ(PassaFiltroDiario(movimento(c, QStringLiteral("Quota")), filtro(l[0], l[1], QString(), "zzzz")),
                esperado)
          << qPrintable(c) << " / " << qPrintable(l[0]) << " .. " << qPrintable(l[1]);
    }
}

}  // namespace filtrodiario_test
