// The bank accounts' files from the model: the accounts and their counter, the directory
// of banks and branches, cards, cheque books, account types, the bank listings' colours
// and header, the issued cheques and the payees.
#include <array>

#include "bank/ficheiros/bancoficheiros.h"
#include "bank/ficheiros/contasbancarias.h"
#include "common/converter.h"
#include "common/nib.h"
#include "platform/counters.h"
#include "tools/dataset/conjunto.h"

namespace dataset {

namespace {

// Turns the model's bank accounts into the contents of their data files, held in memory and
// returned as pairs of file name and bytes. ficheirosContasBancarias walks the accounts once and
// adds one record per account to each of three buffers: accounts, cards and cheque books. The
// three files therefore list the accounts in the same order. The branch table serves twice: it is
// written out as the bank directory and it supplies the address of each account. The remaining
// files come from the fixed tables here, the model's cheques and shared demo data.
struct Balcao {
  int banco;
  const char* nomeBanco;
  int balcao;
  const char* nome;
  const char* morada;
  const char* localidade;
};

// Fictitious banks: the two of the accounts with several branches each, and a third.
const Balcao kBalcoes[] = {
    {36, "CAIXA DE CRÉDITO DA RIBEIRA", 1, "RIBEIRA DE BAIXO - SEDE", "LARGO DO CHAFARIZ, 3", "RIBEIRA DE BAIXO"},
    {36, "CAIXA DE CRÉDITO DA RIBEIRA", 12, "RIBEIRA DE CIMA", "RUA DA IGREJA, 40", "RIBEIRA DE CIMA"},
    {36, "CAIXA DE CRÉDITO DA RIBEIRA", 27, "VALE DO MOINHO", "AVENIDA DA LIBERDADE, 118", "VALE DO MOINHO"},
    {45, "BANCO COMERCIAL DO VALE", 101, "LEIRIA - CENTRO", "RUA DIREITA, 25", "LEIRIA"},
    {45, "BANCO COMERCIAL DO VALE", 230, "RIBEIRA DE BAIXO", "RUA DO MOINHO VELHO, 7", "RIBEIRA DE BAIXO"},
    {45, "BANCO COMERCIAL DO VALE", 415, "POMBAL", "PRAÇA MARQUÊS DE POMBAL, 2", "POMBAL"},
    {61, "BANCO POPULAR DO ATLÂNTICO", 2, "LISBOA - BAIXA", "RUA AUGUSTA, 150", "LISBOA"},
    {61, "BANCO POPULAR DO ATLÂNTICO", 3, "PORTO - ALIADOS", "AVENIDA DOS ALIADOS, 60", "PORTO"},
};

// Bank and branch must both match, since a branch number means something only within its bank:
// (36, 12) finds RIBEIRA DE CIMA, while (36, 101) gives nullptr. The result points into the static
// table, so the caller must not free it.
const Balcao* balcaoDe(int banco, int balcao) {
  for (const Balcao& b : kBalcoes)
    if (b.banco == banco && b.balcao == balcao) return &b;
  return nullptr;
}

QString titulo(const char* t) { return comum::ConverterTexto(QString::fromUtf8(t), 3); }

// Pads with zeros on the left, so 36 in four places becomes "0036". A number with more than n
// digits is not cut, and would lengthen the NIB built from it.
QString digitos(int v, int n) { return QStringLiteral("%1").arg(v, n, 10, QLatin1Char('0')); }

// The order counts: the types are numbered from 1 by position, which makes "Conta poupança" type
// 2. A new type goes at the end, or the later ones are renumbered.
const char* const kTipos[] = {"Depósito à ordem", "Conta poupança", "Depósito a prazo", "Conta de serviços mínimos",
                              "Conta de crédito"};

// Two kinds no movement uses yet, beside those of the model: one of each side.
const TipoMovBancoDemo kKindsSemUso[] = {{5, QStringLiteral("Juros Creditados")},
                                         {25, QStringLiteral("Comissões Bancárias")}};

// Records 1 to 40, every one written, as the kinds' editors leave the file.
QByteArray descricoesMovimentos() {
  // One slot more than the records, so that a kind's number is its index; slot 0 stays unused.
  // Every numero in the two tables must be within 1 to kDescrMovimentos, as the index is not
  // checked.
  std::array<QString, banco::kDescrMovimentos + 1> d;
  for (const TipoMovBancoDemo& t : tiposMovBanco()) d[size_t(t.numero)] = t.descricao;
  // Runs second, so a number present in both tables would take this description.
  for (const TipoMovBancoDemo& t : kKindsSemUso) d[size_t(t.numero)] = t.descricao;
  QByteArray b;
  // A number that neither table names is written with an empty text, which keeps record n in place
  // n.
  for (qint16 n = 1; n <= banco::kDescrMovimentos; ++n) b += banco::kRegDescrMovimento.encode({n, d[size_t(n)]});
  return b;
}

}  // namespace

QList<Ficheiro> ficheirosContasBancarias(const Modelo& m) {
  const Associacao& a = associacaoDemo();
  QByteArray base, cartoes, livros;
  for (const ContaBancariaDemo& c : m.contasBancarias) {
    banco::RegContaBancaria r;
    // The number comes from the account, not from its place in the loop, so record and number
    // agree only while the model lists its accounts as 1, 2, 3 and so on.
    r.CodInt = c.numero;
    r.NumeroConta = c.numeroConta;
    r.NomeTitular = a.nome;
    r.NomeTitular2 = c.numero == kContaAntiga ? QString() : QStringLiteral("Tesouraria da Direcção");
    r.NomeBanco = c.banco;
    // An account whose branch is not in the table is still written, with these three fields left
    // at their defaults.
    if (const Balcao* b = balcaoDe(c.codBanco, c.codBalcao)) {
      r.Morada = titulo(b->morada);
      r.Localidade = titulo(b->localidade);
      r.Dependencia = titulo(b->nome);
    }
    // Here and in the lines like it, any bank other than 36 gets the second bank's details; an
    // account at a third bank would need a case of its own.
    r.GestorConta = c.codBanco == 36 ? QStringLiteral("Sandra Lopes") : QStringLiteral("Paulo Antunes");
    r.Telefone = c.codBanco == 36 ? QStringLiteral("244 000 101") : QStringLiteral("244 000 230");
    r.Fax = c.codBanco == 36 ? QStringLiteral("244 000 109") : QString();
    r.Email = c.codBanco == 36 ? QStringLiteral("ribeira@caixa-credito.example") : QStringLiteral("vale@bcv.example");
    r.NibBanco = digitos(c.codBanco, 4);
    r.NibBalcao = digitos(c.codBalcao, 4);
    r.NibConta = c.nibConta;
    // Bank, branch and account number, 4 + 4 + 11 digits, must be joined before the control digits
    // can be worked out from them.
    const QString d19 = r.NibBanco + r.NibBalcao + r.NibConta;
    r.NibDigitos = digitos(comum::DigitosControloNIB(d19), 2);
    r.TipoConta = c.tipo;
    r.BIC = c.codBanco == 36 ? QStringLiteral("CCRBPTP1") : QStringLiteral("BCVLPTP1");
    // The 50 can be constant: with correct NIB control digits, the check digits of a Portuguese
    // IBAN come out as 50.
    r.IBAN = QStringLiteral("PT50") + d19 + r.NibDigitos;
    r.Sit = c.anulada ? banco::kContaBancariaAnulada : banco::kContaBancariaActiva;
    base += banco::kRegContaBancaria.encode(r);

    // A fresh record for each account, written even when it has no cards, so no card carries over
    // from the previous account.
    banco::RegCartoesConta k;
    k.CodInt = c.numero;
    if (c.numero == kContaOrdem) {
      k.NumeroCartao[0] = QStringLiteral("4000 0036 0001 2345");
      // Expiry years count from the model's day, so the cards are still valid whenever the set is
      // built: in 2024 this one gives 30-09-2026.
      k.ValidadeCartao[0] = textoData(QDate(m.hoje.year() + 2, 9, 30));
      k.TelefoneCartao[0] = QStringLiteral("800 000 036");
      k.ObsCartao[0] = QStringLiteral("Débito - Tesoureiro");
      k.NumeroCartao[1] = QStringLiteral("4000 0036 0001 6789");
      k.ValidadeCartao[1] = textoData(QDate(m.hoje.year() + 1, 3, 31));
      k.TelefoneCartao[1] = QStringLiteral("800 000 036");
      k.ObsCartao[1] = QStringLiteral("Débito - Presidente");
    } else if (c.numero == kContaVale) {
      k.NumeroCartao[0] = QStringLiteral("5100 0045 0230 1122");
      k.ValidadeCartao[0] = textoData(QDate(m.hoje.year() + 3, 1, 31));
      k.TelefoneCartao[0] = QStringLiteral("800 000 045");
      k.ObsCartao[0] = QStringLiteral("Débito - Secção desportiva");
    }
    cartoes += banco::kRegCartoesConta.encode(k);
    livros += banco::kRegNumCheques.encode({c.numero, double(c.primeiroCheque), double(c.ultimoCheque)});
  }

  QByteArray nomes;
  for (const Balcao& b : kBalcoes)
    nomes += banco::kRegBancoBalcao.encode({qint16(b.banco), QString::fromUtf8(b.nomeBanco), qint16(b.balcao),
                                     QString::fromUtf8(b.nome), QString::fromUtf8(b.morada),
                                     QString::fromUtf8(b.localidade)});

  QByteArray tipos;
  qint16 n = 0;
  for (const char* t : kTipos) {
    ++n;
    tipos += banco::kRegTipoConta.encode({n, QString::fromUtf8(t)});
  }

  QByteArray cheques;
  for (size_t i = 0; i < m.cheques.size(); ++i) {
    const ChequeDemo& c = m.cheques[i];
    banco::RegChequeEmitido r;
    r.NReg = double(i + 1);
    r.Data = textoData(c.data);
    r.CodInt = c.conta;
    r.NCheque = QString::number(c.numero);
    r.Valor = c.valor.toDouble();
    r.Beneficiario = c.beneficiario;
    r.Sit = c.anulado ? banco::kChequeAnulado : banco::kChequeValido;
    cheques += banco::kRegChequeEmitido.encode(r);
  }

  QByteArray beneficiarios;
  double nb = 0;
  // A listed payee is stored with 0 and an unlisted one with 2.
  for (const BeneficiarioDemo& b : beneficiariosDemo())
    beneficiarios += banco::kRegBeneficiario.encode({++nb, b.nome, b.listado ? 0.0f : 2.0f});

  return {
      {QString::fromLatin1(banco::kFicheiroContasBancarias), base},
      {QString::fromLatin1(banco::kFicheiroContadorContasBancarias), plat::RegContadorDouble::encode(double(m.contasBancarias.size()))},
      {QString::fromLatin1(banco::kFicheiroBancos), nomes},
      {QString::fromLatin1(banco::kFicheiroCartoes), cartoes},
      {QString::fromLatin1(banco::kFicheiroLivrosCheques), livros},
      {QString::fromLatin1(banco::kFicheiroTiposConta), tipos},
      {QString::fromLatin1(banco::kFicheiroDescrMovimentos), descricoesMovimentos()},
      {QString::fromLatin1(banco::kFicheiroCoresBanco), banco::kRegCoresBanco.encode(banco::CoresBancoPredefinidas())},
      {QString::fromLatin1(banco::kFicheiroCabecalhoBanco), cabecalhoAssociacao(kLogotipoEmfDemo)},
      {QString::fromLatin1(banco::kFicheiroCheques), cheques},
      {QString::fromLatin1(banco::kFicheiroBeneficiarios), beneficiarios},
  };
}

}  // namespace dataset
