// The NIB entry: joining the parts, the check-digit proposal and its verdict, the
// verdicts' notices and messages, and the bank directory lookups.
#include <gtest/gtest.h>

#include "bank/ficheiros/bancoficheiros.h"
#include "bank/ficheiros/nibconta.h"
#include "platform/testsupport/testsupport.h"

namespace nibconta_test {

using namespace banco;
using namespace calvtest;

TEST(NibConta, JoinKeepsEveryDigitAndLeadingZero) {
  EXPECT_EQ(JuntarNIB("0035", "0001", "00000000001", "11", 21), QStringLiteral("003500010000000000111"));
  EXPECT_EQ(JuntarNIB("0035", "0001", "00000000001", QString(), 19), QStringLiteral("0035000100000000001"));
  // Parts typed short are joined as typed and padded on the left as a whole.
  EXPECT_EQ(JuntarNIB("35", "1", "1", "", 19), QStringLiteral("0000000000000003511"));
  // Beyond what a 64-bit integer holds, still digit for digit.
  EXPECT_EQ(JuntarNIB("9999", "9999", "99999999999", "99", 21), QString(21, u'9'));
  EXPECT_EQ(JuntarNIB("", "", "", "", 21), std::nullopt);
  EXPECT_EQ(JuntarNIB("00a5", "", "", "", 21), std::nullopt);
}

TEST(NibConta, ProposalThenVerdicts) {
  struct Caso {
    const char *banco, *balcao, *conta, *controlo;
    std::optional<qint16> veredicto;  // leaving the check-digit box
    const char* legenda;
    const char* titulo;
  };
  const Caso casos[] = {
      {"0035", "0001", "00000000001", "11", 0, "NIB Correcto", ""},
      {"0035", "0001", "00000000001", "12", 1, "NIB Incorrecto", "NIB Inválido!"},
      {"0000", "0000", "00000000000", "00", 2, "NIB Incorrecto", "Comprimento do NIB é Inválido"},
      {"", "", "", "5", 2, "NIB Incorrecto", "Comprimento do NIB é Inválido"},
      {"0001", "0000", "00000000000", "00", 3, "NIB Incorrecto", "Banco do Nib Inválido"},
      {"", "", "", "", std::nullopt, "", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.banco) + c.balcao + c.conta + c.controlo);
    const std::optional<qint16> v = ValidarNIBDasPartes(c.banco, c.balcao, c.conta, c.controlo);
    EXPECT_EQ(v, c.veredicto);
    if (!v) continue;
    const AvisoNIB a = AvisoDoNIB(*v);
    EXPECT_TRUE(a.conhecido);
    EXPECT_EQ(a.legenda, QString::fromUtf8(c.legenda));
    EXPECT_EQ(a.titulo, QString::fromUtf8(c.titulo));
    EXPECT_EQ(a.mensagem.isEmpty(), *v == 0);
  }
  EXPECT_EQ(AvisoDoNIB(1).mensagem, QStringLiteral("Fv introduzir novamente o NIB Válido!  "));
  EXPECT_EQ(AvisoDoNIB(2).mensagem,
            QStringLiteral("Fv introduzir novamente o NIB Válido!\r\nComprimento do NIB é Inválido, são 21 dígitos!  "));
  EXPECT_EQ(AvisoDoNIB(3).mensagem, QStringLiteral("Fv introduzir novamente o NIB Válido!\r\nBanco do NIB é Inválido!  "));
  EXPECT_FALSE(AvisoDoNIB(4).conhecido);

  // The proposal writes the check digits and shows the verdict on the 21 digits they make.
  const std::optional<PropostaNIB> p = ProporDigitosNIB("0035", "0001", "00000000001");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->digitos, QStringLiteral("11"));
  EXPECT_EQ(p->nib, QStringLiteral("003500010000000000111"));
  EXPECT_EQ(p->veredicto, 0);
  // An unknown bank: right check digits, yet "NIB Incorrecto".
  const std::optional<PropostaNIB> q = ProporDigitosNIB("0001", "0000", "00000000000");
  ASSERT_TRUE(q);
  EXPECT_EQ(q->veredicto, 3);
  EXPECT_EQ(AvisoDoNIB(q->veredicto).legenda, QStringLiteral("NIB Incorrecto"));
  // A check number below 10 is one digit in the box, two in the number.
  const std::optional<PropostaNIB> r = ProporDigitosNIB("0007", "0000", "00000000003");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->nib.size(), 21);
  EXPECT_EQ(r->nib.right(2).toInt(), r->digitos.toInt());
  // Every part must hold a number.
  EXPECT_EQ(ProporDigitosNIB("0035", "", "1"), std::nullopt);
  EXPECT_EQ(ProporDigitosNIB("0035", "1", "x"), std::nullopt);
}

TEST(NibConta, DirectoryLookups) {
  TempProgramFolder pasta;
  EXPECT_FALSE(ProcurarBanco("35").banco);  // no directory: nothing filled
  auto reg = [](qint16 b, const char* nb, qint16 k, const char* nk) {
    return kRegBancoBalcao.encode({b, QString::fromUtf8(nb), k, QString::fromUtf8(nk),
                                   QStringLiteral("RUA %1").arg(k), QStringLiteral("TERRA %1").arg(k)});
  };
  pasta.write(QString::fromLatin1(kFicheiroBancos),
              reg(7, "BANCO DO NORTE", 1, "SEDE") + reg(35, "CAIXA DE CRÉDITO DA RIBEIRA", 1, "RIBEIRA DE BAIXO") +
                  reg(35, "CAIXA DE CRÉDITO (NOVA)", 12, "VALE DO MOINHO") + reg(35, "CAIXA OUTRA", 12, "REPETIDO") +
                  reg(35, "CAIXA ÚLTIMA", 40, "SERRA"));
  for (const char* codigo : {"35", "0035", " 035"}) {
    SCOPED_TRACE(codigo);
    const DadosBalcao d = ProcurarBanco(codigo);
    EXPECT_TRUE(d.banco);
    EXPECT_EQ(d.nomeBanco, QStringLiteral("Caixa de Crédito da Ribeira"));
    EXPECT_FALSE(d.balcao);
  }
  // Every record of the bank names it until the branch matches; the first match wins.
  const DadosBalcao b12 = ProcurarBancoBalcao("0035", "12");
  EXPECT_TRUE(b12.balcao);
  EXPECT_EQ(b12.nomeBanco, QStringLiteral("Caixa de Crédito (Nova)"));
  EXPECT_EQ(b12.dependencia, QStringLiteral("Vale do Moinho"));
  EXPECT_EQ(b12.morada, QStringLiteral("Rua 12"));
  EXPECT_EQ(b12.localidade, QStringLiteral("Terra 12"));
  // A branch the directory lacks: the bank's last record names it, no branch.
  const DadosBalcao b99 = ProcurarBancoBalcao("35", "0099");
  EXPECT_TRUE(b99.banco);
  EXPECT_FALSE(b99.balcao);
  EXPECT_EQ(b99.nomeBanco, QStringLiteral("Caixa Última"));
  // Branch 0 fills nothing when leaving the branch box, but is looked for after the proposal.
  EXPECT_FALSE(ProcurarBancoBalcao("35", "0000").banco);
  EXPECT_TRUE(ProcurarBancoBalcao("35", "0000", false).banco);
  EXPECT_FALSE(ProcurarBanco("0").banco);
  EXPECT_FALSE(ProcurarBanco("").banco);
  EXPECT_FALSE(ProcurarBanco("99").banco);
  EXPECT_FALSE(ProcurarBanco("99999").banco);
}

}  // namespace nibconta_test
