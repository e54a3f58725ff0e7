// The bank files' record layouts against bytes written out by hand.
#include <gtest/gtest.h>

#include "bank/ficheiros/bancoficheiros.h"
#include "bank/ficheiros/movbancarios.h"
#include "platform/testsupport/testsupport.h"

namespace bancoficheiros_test {

using namespace banco;
using namespace calvtest;

// Record layouts are checked in both directions against bytes assembled field by field: the record
// must encode to exactly those bytes, and those bytes must survive decoding and encoding again.
// Each test fills a record, spells out its expected bytes in file order and hands both over here,
// so a field that moves, changes width or changes number type shows up as a mismatch. The records
// themselves are never compared, so they need no equality operator.
template <class L>
void confere(const L& layout, const typename L::Record& r, const QByteArray& bytes) {
  // A wrong length ends only this helper; the calling test carries on with its next check.
  ASSERT_EQ(bytes.size(), layout.length());
  EXPECT_EQ(layout.encode(r).toHex(), bytes.toHex());
  EXPECT_EQ(layout.encode(layout.decode(bytes)).toHex(), bytes.toHex());
}

TEST(BancoFicheiros, ContaBancaria570) {
  RegContaBancaria c;
  c.CodInt = 3;
  c.NumeroConta = QStringLiteral("12345678901");
  c.NomeTitular = QStringLiteral("Clube da Ribeira");
  // An empty text still takes its full 50 bytes, so the fields after it keep their places.
  c.NomeTitular2 = QString();
  c.NomeBanco = QStringLiteral("Banco Ç");
  c.Morada = QStringLiteral("Rua A");
  c.Localidade = QStringLiteral("Ribeira");
  c.Dependencia = QStringLiteral("Sede");
  c.GestorConta = QStringLiteral("Rui");
  c.Telefone = QStringLiteral("244000000");
  c.Fax = QStringLiteral("244000001");
  c.Email = QStringLiteral("a@b.pt");
  c.NibBanco = QStringLiteral("0035");
  c.NibBalcao = QStringLiteral("0001");
  c.NibConta = QStringLiteral("00000000001");
  c.NibDigitos = QStringLiteral("11");
  c.TipoConta = 2;
  c.BIC = QStringLiteral("CXRBPTPL");
  c.IBAN = QStringLiteral("PT50003500010000000000111");
  c.Sit = 2;
  // The widths add up to 570 bytes. The bank name is spelled out as 7 bytes plus 43 blanks because
  // Ç must be stored as the single byte C7; two bytes would push everything after it along. The
  // last four bytes are 2 as a little-endian single.
  const QByteArray b = i16(3) + text("12345678901", 11) + text("Clube da Ribeira", 50) + text("", 50) +
                       QByteArray("Banco \xC7", 7) + QByteArray(43, ' ') + text("Rua A", 50) + text("Ribeira", 50) +
                       text("Sede", 50) + text("Rui", 30) + text("244000000", 15) + text("244000001", 15) +
                       text("a@b.pt", 70) + "0035" + "0001" + "00000000001" + "11" + i16(2) + text("CXRBPTPL", 50) +
                       text("PT50003500010000000000111", 50) + hex("00 00 00 40");
  confere(kRegContaBancaria, c, b);
  // Matching bytes do not show what a caller reads, so one accented text is checked after
  // decoding.
  const RegContaBancaria d = kRegContaBancaria.decode(b);
  EXPECT_EQ(d.NomeBanco, QStringLiteral("Banco Ç"));
  EXPECT_FALSE(d.conta());
}

TEST(BancoFicheiros, CartoesStoredArrayByArray) {
  RegCartoesConta c;
  c.CodInt = 7;
  // Only the first and last cards are filled, so the eight between must come out as blanks in each
  // of the four arrays.
  c.NumeroCartao[0] = QStringLiteral("4000 1234");
  c.ValidadeCartao[0] = QStringLiteral("31-12-2027");
  c.TelefoneCartao[0] = QStringLiteral("800200200");
  c.ObsCartao[0] = QStringLiteral("Débito");
  c.NumeroCartao[9] = QStringLiteral("5000 9");
  c.ValidadeCartao[9] = QStringLiteral("99/99");
  c.TelefoneCartao[9] = QStringLiteral("1");
  c.ObsCartao[9] = QStringLiteral("Último");
  auto serie = [](const QString& primeiro, const QString& ultimo, int largura) {
    return text(primeiro, largura) + QByteArray(8 * largura, ' ') + text(ultimo, largura);
  };
  // The arrays start at 2, 312, 412 and 612, ten entries each of 31, 10, 20 and 50 bytes, which
  // makes 1112 in all.
  const QByteArray b = i16(7) + serie("4000 1234", "5000 9", 31) + serie("31-12-2027", "99/99", 10) +
                       serie("800200200", "1", 20) + serie(QStringLiteral("Débito"), QStringLiteral("Último"), 50);
  confere(kRegCartoesConta, c, b);
  // Card 9's number sits at 2 + 31 x 9, its notes at 612 + 50 x 9.
  EXPECT_EQ(b.mid(2 + 31 * 9, 6), QByteArray("5000 9"));
  EXPECT_EQ(b.mid(612 + 50 * 9, 6), QByteArray("\xDAltimo"));
  // An empty record is all zero bytes and reads as empty texts.
  const RegCartoesConta z = kRegCartoesConta.decode(QByteArray(1112, '\0'));
  EXPECT_EQ(z.CodInt, 0);
  EXPECT_TRUE(z.ObsCartao[9].isEmpty());
}

TEST(BancoFicheiros, SmallRecords) {
  confere(kRegNumCheques, RegNumCheques{4, 1001, 1050}, i16(4) + f64(1001) + f64(1050));
  // Both end cheques count: 1050 - 1001 + 1 = 50. The extra parentheses keep the macro from
  // splitting its arguments at the commas inside the braces.
  EXPECT_EQ((RegNumCheques{1, 1001, 1050}.cheques()), 50);

  confere(kRegBancoBalcao, RegBancoBalcao{35, QStringLiteral("BANCO A"), 12, QStringLiteral("SEDE"),
                                          QStringLiteral("RUA"), QStringLiteral("LISBOA")},
          i16(35) + text("BANCO A", 70) + i16(12) + text("SEDE", 70) + text("RUA", 70) + text("LISBOA", 70));

  confere(kRegTipoConta, RegTipoConta{5, QStringLiteral("Prazo")}, i16(5) + text("Prazo", 50));

  // Seven different values, so two swapped colours cannot pass unnoticed.
  confere(kRegCoresBanco, RegCoresBanco{1, 2, 3, 4, 5, 6, 7},
          f64(1) + f64(2) + f64(3) + f64(4) + f64(5) + f64(6) + f64(7));

  RegChequeEmitido ch;
  ch.NReg = 9;
  ch.Data = QStringLiteral("05-03-2024");
  ch.CodInt = 1;
  ch.NCheque = QStringLiteral("1007");
  ch.Valor = 250.5;
  ch.Reservado = QStringLiteral("x");
  ch.Beneficiario = QStringLiteral("Águas");
  ch.Sit = 2;
  // The date fills its 10 bytes exactly and needs no padding. The payee takes 100 bytes, with Á as
  // the single byte C1, and the record comes to 162.
  confere(kRegChequeEmitido, ch,
          f64(9) + "05-03-2024" + i16(1) + text("1007", 10) + f64(250.5) + text("x", 20) +
              QByteArray("\xC1guas", 5) + QByteArray(95, ' ') + f32(2));

  confere(kRegBeneficiario, RegBeneficiario{6, QStringLiteral("Papelaria"), 2},
          f64(6) + text("Papelaria", 70) + f32(2));

  // The bank movement, which the balances read straight from its bytes.
  RegMovBancario m;
  m.NReg = 1;
  m.DataMov = QStringLiteral("01-02-2024");
  // A missing value date is stored as ten blanks, not left out.
  m.DataValor = QString();
  m.CodInt = 3;
  m.Doc = 21;
  m.NDoc = QStringLiteral("1001");
  m.Deb = 0;
  m.Cre = 12.5;
  m.sit = 1;
  // Deb starts at byte 49 and Cre at 57 of the 69, so widening any field before them would shift
  // the amounts.
  confere(kRegMovBancario, m,
          f64(1) + "01-02-2024" + QByteArray(10, ' ') + i16(3) + f32(21) + text("1001", 15) + f64(0) + f64(12.5) +
              f32(1));
}

}  // namespace bancoficheiros_test
