/*
 * Works out revenue, expenses and result for each account of a code range over a period, and shows
 * them as an indented tree of codes. CalcularRelatorioPlano does the arithmetic without touching
 * the window: it picks the accounts, sums the diary once, adds sub-accounts into their parents and
 * writes the texts. The window keeps that result in plano_, with the styled row heights in
 * alturas_, and each grid row points back to both through its RowData. The level filter, the
 * opening of branches and the listings rest on that link. Computing and listing both go through
 * correr, since each lets events through.
 */
#include "reports/ziv43b.h"

#include <QComboBox>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QStringView>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "accounts/ficheiros/contas.h"
#include "accounts/ficheiros/diario.h"
#include "accounts/ficheiros/planocontas.h"
#include "common/datas.h"
#include "common/grelharotinas.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/chbx/chbx.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/clock.h"
#include "platform/colors.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/units.h"
#include "platform/yield.h"
#include "printing/dialogoimpressora.h"
#include "reports/varrimentodiario.h"

namespace relatorios {

namespace {

// Row amounts are grouped in thousands and the totals are not: 12345.6 gets a thousands separator
// in a row and none in the totals bar.
const QString kValor = QStringLiteral("###,##0.00");
const QString kTotal = QStringLiteral("0.00");

// An internal number as the sums table takes it: rounded, half to even.
std::optional<qint64> indice(double codInt) {
  // NaN and infinity have to go first, because converting them to an integer is undefined. Under
  // the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
  if (!std::isfinite(codInt)) return std::nullopt;
  const double k = std::nearbyint(codInt);
  if (k < 0 || k > kMaxCodIntRelatorioPlano) return std::nullopt;
  return qint64(k);
}

// Sums held at the limit rather than wrapping.
qint64 somar(qint64 a, qint64 b) {
  // An addition can only overflow when both terms have the same sign, so the sign of b alone tells
  // which limit was passed.
  qint64 r;
  if (__builtin_add_overflow(a, b, &r))
    r = b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
  return r;
}

// a - b, held at the limit like the sums (the negative of the lowest sum does not exist).
qint64 subtrair(qint64 a, qint64 b) {
  // The test runs the other way from somar: taking away a negative b is what can pass the upper
  // limit, and taking away a positive b the lower one.
  qint64 r;
  if (__builtin_sub_overflow(a, b, &r))
    r = b < 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
  return r;
}

// Whole cents as the euros a cell is written from.
double euros(qint64 centimos) { return double(centimos) / 100.0; }
QString valor(double v) { return plat::Format(v, kValor); }

struct Conta {
  QString codigo;     // as stored, trailing blanks removed
  QString descricao;
  // Index of the account in the sums of the diary pass. It stays a double as stored; indice()
  // decides whether it can be used as an index.
  double codInt = 0;
};

}  // namespace

const TextosTituloPeriodo& TextosRelatorioPlano() {
  static const TextosTituloPeriodo t{QStringLiteral("Relatório de Contas entre %1 até %2"),
                                     QStringLiteral("Relatório de Contas do Mês de %1 de %2"),
                                     QStringLiteral("Relatório de Contas do Ano %1"),
                                     {QString(), QStringLiteral("Mês"), QStringLiteral("Ano")}};
  return t;
}

// The core of the report, given its data by the caller. A null diario yields the accounts with
// zero amounts, and a null contas yields no rows and zero totals. r.contaAte returns the upper
// code actually used, which may differ from conta2.
RelatorioPlano CalcularRelatorioPlano(const QString& desde, const QString& ate, const QString& conta1,
                                      const QString& conta2, std::shared_ptr<const plat::RecordView> diario,
                                      const plat::RecordView* contas, double ultimoCodInt,
                                      const std::function<void(double)>& progresso) {
  RelatorioPlano r;
  r.contaAte = conta2;
  AlargarContaAte(conta1, r.contaAte);

  // The accounts of the range, in file order.
  std::vector<Conta> linhas;
  qint64 maior = 0;
  if (contas) {
    contas->forEach([&](qint64, const char* p) {
      const contas::RegConta c = contas::kRegConta.decode(p);
      // The negated comparison also drops a NaN number. Accounts that are not active get no row,
      // so their movements do not enter the totals either, which are added up from the rows.
      if (!(c.CodInt > 0) || c.Sit != contas::kContaActiva) return;
      // Codes are compared as text, character by character. With an upper bound of "2", the code
      // "10" is inside a range starting at "1", while "21" is outside.
      if (c.Codigo < conta1 || c.Codigo > r.contaAte) return;
      // An account whose number cannot serve as an index still gets its row; it only has no say in
      // the size of the table.
      if (const std::optional<qint64> k = indice(c.CodInt)) maior = std::max(maior, *k);
      linhas.push_back({c.Codigo, c.Designacao.trimmed(), c.CodInt});
    });
  }

  // The sums table runs from 0 to the counter, but only as far as an account of the range
  // reaches: a damaged counter sizes nothing.
  const double n = std::isfinite(ultimoCodInt) ? std::nearbyint(ultimoCodInt) : 0;
  // With a counter of 500 and 120 as the highest account number the table ends at 120. With a
  // counter of 80 it ends at 80, and account 120 is listed without amounts.
  const qint64 tabela = n < 0 ? 0 : n < double(maior) ? qint64(n) : maior;

  PedidoVarrimento p;
  p.regra.desde = comum::ValorData(desde);
  p.regra.ate = comum::ValorData(ate);
  p.agrupamento = Agrupamento::Conta;
  // The narrowing to int rests on maior, which indice() keeps within kMaxCodIntRelatorioPlano.
  p.contas = int(tabela);
  p.somaGrupos = ModoSoma::Moeda;
  p.somaTotais = ModoSoma::Real;
  p.progresso = progresso;
  const ResultadoVarrimento v = diario ? VarrerDiario(std::move(diario), p) : ResultadoVarrimento{};

  // Working row of the roll-up. It refers to its account by position, so sorting these rows leaves
  // `linhas` in file order and the link intact. comValores stays false for an account outside the
  // table or with a sum that has no cents form; such a row is shown with blank amounts.
  struct Linha {
    qsizetype conta;  // in `linhas`
    QString chave;
    bool comValores = false;
    qint64 receita = 0, despesa = 0;  // cents as shown: own, then rolled up
  };
  std::vector<Linha> ls;
  ls.reserve(linhas.size());
  double totalReceitas = 0, totalDespesas = 0;
  for (size_t i = 0; i < linhas.size(); ++i) {
    Linha l{qsizetype(i), linhas[i].codigo.trimmed()};
    const std::optional<qint64> k = indice(linhas[i].codInt);
    // The table has no slot 0, so account 7 reads grupos[6]. A stored number such as 0.4 rounds to
    // 0 and gets zero amounts; a number past the end of grupos does too.
    if (k && *k <= tabela) {
      // Index 0 is in the table but no movement is summed there.
      const Grupo g = *k >= 1 && size_t(*k) <= v.grupos.size() ? v.grupos[size_t(*k - 1)] : Grupo{};
      const std::optional<qint64> cr = plat::formattedCents(g.receita), cd = plat::formattedCents(g.despesa);
      // Both amounts must convert to cents. If one does not, the row keeps neither and adds
      // nothing to the totals.
      if (cr && cd) {
        l.comValores = true;
        l.receita = *cr;
        l.despesa = *cd;
        // The totals take each account's own amount, before the roll-up. Added up afterwards, a
        // movement on a sub-account would count again in every parent row.
        totalReceitas += g.receita;
        totalDespesas += g.despesa;
      }
    }
    ls.push_back(std::move(l));
  }

  // In this order a code stands directly before the codes that begin with it, so a parent row is
  // followed by its branch. The " + " mark and the opening of branches in the grid both depend on
  // that. Rows with equal codes keep their file order.
  std::stable_sort(ls.begin(), ls.end(), [](const Linha& a, const Linha& b) { return a.chave < b.chave; });

  // Roll-up: each row adds its own amounts, as shown, to every row whose code is a proper
  // prefix of its own, rows taken in code order. Found through a map of codes, so each
  // cell gets the same additions in the same order as a walk over every pair of rows.
  QHash<QStringView, qsizetype> primeira;  // code -> first row holding it
  std::vector<qsizetype> seguinte(ls.size(), -1);  // next row with the same code
  primeira.reserve(qsizetype(ls.size()));
  // Going backwards makes the first of several equal codes the head of its chain. If rows 3 and 4
  // share a code, row 4 is entered first; row 3 then links to 4 and takes its place in the map.
  for (qsizetype i = qsizetype(ls.size()) - 1; i >= 0; --i) {
    const QStringView c(ls[size_t(i)].chave);
    const auto it = primeira.find(c);
    if (it != primeira.end()) {
      seguinte[size_t(i)] = *it;
      *it = i;
    } else {
      primeira.insert(c, i);
    }
  }
  // What a row passes on is its own amount, never its running sum. If 62 has 10 and 621 has 5 of
  // their own, 62 ends at 15, and 6 receives 10 and 5 directly, so the 5 arrives there once.
  std::vector<qint64> propriaR(ls.size()), propriaD(ls.size());
  for (size_t i = 0; i < ls.size(); ++i) {
    propriaR[i] = ls[i].receita;
    propriaD[i] = ls[i].despesa;
  }
  for (size_t i = 0; i < ls.size(); ++i) {
    const Linha& l = ls[i];
    if (!l.comValores || (propriaR[i] == 0 && propriaD[i] == 0)) continue;
    const QStringView c(l.chave);
    // Runs over the proper prefixes only: "621" looks up "6" and "62" and not itself. A level with
    // no account is passed over, so 621 still reaches 6 when there is no 62.
    for (qsizetype k = 1; k < c.size(); ++k) {
      const auto it = primeira.constFind(c.left(k));
      if (it == primeira.cend()) continue;
      for (qsizetype j = *it; j >= 0; j = seguinte[size_t(j)]) {
        Linha& alvo = ls[size_t(j)];
        // A row without values stays blank even when its sub-accounts have amounts.
        if (!alvo.comValores) continue;
        alvo.receita = somar(alvo.receita, propriaR[i]);
        alvo.despesa = somar(alvo.despesa, propriaD[i]);
      }
    }
  }

  r.linhas.reserve(ls.size());
  for (size_t i = 0; i < ls.size(); ++i) {
    const Linha& l = ls[i];
    const Conta& c = linhas[size_t(l.conta)];
    LinhaPlano out;
    // The indent follows the code as stored, while the text after it is the trimmed key used for
    // sorting.
    const QString recuo = comum::RecuoNivel(c.codigo);
    out.codigo = recuo + l.chave;
    // Looking at the next row is enough, because the sort puts a branch right behind its parent. A
    // following row with the same code earns the mark as well.
    if (i + 1 < ls.size() && ls[i + 1].chave.startsWith(l.chave)) out.codigo += QStringLiteral(" + ");
    out.descricao = recuo + c.descricao;
    out.chave = l.chave;
    out.codInt = plat::Format(c.codInt, QString());
    if (l.comValores) {
      // The result is taken from the rolled-up cents, so a row always agrees with itself: 150000
      // and 42550 cents give 1500.00, 425.50 and 1074.50.
      const MontantesPlano& m = out.montantes.emplace(
          MontantesPlano{euros(l.receita), euros(l.despesa), euros(subtrair(l.receita, l.despesa))});
      out.receitas = valor(m.receitas);
      out.despesas = valor(m.despesas);
      out.resultado = valor(m.resultado);
    }
    r.linhas.push_back(std::move(out));
  }

  // The result and the shares are those of the totals as shown, to the cent.
  r.totais = {totalReceitas, totalDespesas, 0};
  r.totalReceitas = plat::Format(totalReceitas, kTotal);
  r.totalDespesas = plat::Format(totalDespesas, kTotal);
  const double rec = plat::amountShown(totalReceitas), desp = plat::amountShown(totalDespesas);
  r.totais.resultado = rec - desp;
  r.resultado = plat::Format(r.totais.resultado, kTotal);
  const double res = plat::amountShown(r.totais.resultado);
  // All three shares are measured against the revenue: with revenue 200 and expenses 50 they ask
  // for 200, 50 and 150 against 200. If one cannot be given, none is, and comPercentagens stays at
  // its default.
  const std::optional<QString> pr = contas::TextoPercentagem(rec, rec), pd = contas::TextoPercentagem(desp, rec),
                               ps = contas::TextoPercentagem(res, rec);
  if (pr && pd && ps) {
    r.comPercentagens = true;
    r.partReceitas = *pr;
    r.partDespesas = *pd;
    r.partResultado = *ps;
  }
  return r;
}

RelatorioPlano CalcularRelatorioPlano(const QString& desde, const QString& ate, const QString& conta1,
                                      const QString& conta2, const std::function<void(double)>& progresso) {
  // The accounts view lives on this stack frame and is passed by address; it is not needed after
  // the call, since the report returned holds its own texts.
  const plat::RecordView contas(QString::fromLatin1(contas::kFicheiroContas), contas::kRegConta.length());
  return CalcularRelatorioPlano(desde, ate, conta1, conta2,
                                plat::openRecordView(QString::fromLatin1(contas::kFicheiroDiario), contas::kRegDiario.length()),
                                &contas, contas::UltimoCodInt(), progresso);
}

// ---- the window --------------------------------------------------------------------------

namespace {

constexpr int kLargura = 12000, kAltura = 9000;
// Colours are written 0x00BBGGRR, with red in the lowest byte, so 0x00FFFF00 is cyan and
// 0x000000C0 a dark red.
constexpr quint32 kBranco = 0x00FFFFFF;
constexpr quint32 kCiano = 0x00FFFF00;
constexpr quint32 kLinhas = 0x00F9A590;
constexpr quint32 kVermelho = 0x000000C0;
const QString kTitulo = QStringLiteral("Relatório de Contas");
const char* const kFormato =
    "<Código|<Designação da Classe/Conta/Sub-Conta|CODIGO|CodInt|Receitas Gerais|Despesas Gerais|Resultado "
    "Geral|aLTURA";
constexpr int kColunas = 8;
// Zero width hides columns 2, 3 and 7: the bare code, the internal number and the height. The
// visible ones add up to 10700 of the grid's 11040. The order has to match kFormato and the cells
// written in mostrar.
constexpr int kLarguras[kColunas] = {1500, 5000, 0, 0, 1400, 1400, 1400, 0};
constexpr int kColunaAltura = 7;

// Design places (twips).
constexpr int kLB2L = 11775;
constexpr int kLB4Topo = 720, kLB4A = 7215;
constexpr int kGrelhaL = 11040, kGrelhaTopo = 60, kGrelhaA = kLB4A - 120;
constexpr int kLb3Topo = 8040, kLb3A = 855;
constexpr int kBotaoL = 1395, kBotaoA = 615, kBotaoTopo = 120;
// Counted back from the right edge: 11775 - 120 - 5580 - 180 = 5895. The fourth button then ends
// at 11655, 120 short of the edge. The totals box takes the 5655 left of the buttons, in three
// groups of 1885.
constexpr int kBotoesE = 11775 - 120 - 4 * kBotaoL - 3 * 60;  // left of the first bar button
constexpr int kLV1L = kBotoesE - 240, kLV1A = 615;
constexpr int kGrupoL = kLV1L / 3;

// Query panel.
constexpr int kF1L = 6720, kF1A = 3480;
constexpr int kRotuloE = 240, kRotuloL = 1800, kCampoE = 2100, kCampoL = 1335, kCampoA = 345;
constexpr int kListaE = kCampoE + kCampoL + 105, kListaL = kF1L - 240 - kListaE;
constexpr int kPrimeiraLinha = 720, kPasso = 480;
// Level panel and print panel.
constexpr int kFVL = 5880, kFVA = 1980;
constexpr int kFPL = 6720, kFPA = 3180;

// The text of an account list entry up to its first blank (the code); nothing without one.
QString codigoDaEntrada(const QString& entrada) {
  // Takes "62" out of "62 - Serviços", the form carregarContas gives its entries. It relies on the
  // code itself holding no blank.
  const qsizetype i = entrada.indexOf(QLatin1Char(' '));
  return i < 0 ? QString() : entrada.left(i);
}

}  // namespace

Ziv43B::Ziv43B(QWidget* parent) : JanelaRelatorio(parent) {
  janelas::PrepararJanela(*this, QStringLiteral("Ziv43B"), kLargura, kAltura);
  setWindowTitle(kTitulo);
  // Has to come first: the calls that follow use the control pointers without testing them.
  criarControlos();
  // Load: a step that fails is passed over.
  prepararGrelha();
  const QString hoje = plat::today().toString(QStringLiteral("dd-MM-yyyy"));
  // The window opens on the year around today, and carregarContas below chooses the first and last
  // account, so Consultar works without typing.
  Desde->setTexto(comum::InicioAno(hoje));
  Ate->setTexto(comum::FimAno(hoje));
  comum::CursorEspera();
  for (QComboBox* c : {Combo1, Combo2}) {
    const QSignalBlocker b(c);
    c->addItems(contas::ListaNiveis());
    c->setCurrentIndex(0);
  }
  carregarContas();
  comum::CursorNormal();
  dispor();
  // The query panel is open from the start; its shadow is drawn once the window shows,
  // since it copies what the window shows.
  Frame1->show();
  Frame1->raise();
}

Ziv43B::~Ziv43B() {
  // A field losing the focus as the controls go is no lookup.
  for (ctl::Txt* t : {NConta1, NConta2}) t->disconnect(this);
}

plat::Imagem* Ziv43B::Image1(int i) const { return i >= 0 && i < 2 ? image1_[size_t(i)] : nullptr; }

void Ziv43B::criarControlos() {
  using namespace janelas;
  for (int i = 0; i < 2; ++i) {
    image1_[size_t(i)] = new plat::Imagem(QStringLiteral("Image1(%1)").arg(i), this);
    image1_[size_t(i)]->setStretch(true);
    image1_[size_t(i)]->setPicture(janelas::Servicos().cabecalhoGrelha);
  }

  LB2 = Painel(this, QStringLiteral("LB2"), kTitulo, 120, 120, kLB2L, 495, kFundoJanela);
  LB2->Font()->setName(QStringLiteral("Verdana"));
  LB2->Font()->setSize(12);
  LB2->Font()->setBold(true);

  LB4 = Painel(this, QStringLiteral("LB4"), QString(), 120, kLB4Topo, kLB2L, kLB4A);
  Grid1 = new plat::Grelha(LB4);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  QFont fonteGrelha(QStringLiteral("MS Sans Serif"));
  fonteGrelha.setPointSizeF(8);
  Grid1->setFont(fonteGrelha);
  Line3 = new QFrame(LB4);
  Line3->setObjectName(QStringLiteral("Line3"));
  Line3->setFrameShape(QFrame::NoFrame);
  Line3->setAutoFillBackground(true);
  QPalette linha = Line3->palette();
  linha.setColor(QPalette::Window, plat::oleColor(kAzul));
  Line3->setPalette(linha);

  // The bottom bar: the totals, then the buttons.
  Lb3 = Painel(this, QStringLiteral("Lb3"), QString(), 120, kLb3Topo, kLB2L, kLb3A);
  LV1 = Painel(Lb3, QStringLiteral("LV1"), QString(), 120, 120, kLV1L, kLV1A, kBranco);
  const char* const legendas[3] = {"Receitas", "Despesas", "Resultado"};
  const char* const totais[3] = {"TRecG", "TDespG", "ResG"};
  const char* const partes[3] = {"PDG", "PCG", "PSG"};
  const char* const iniciais[3] = {"0.00", "0,00", "0,00"};
  QLabel* t[3] = {};
  QLabel* pc[3] = {};
  for (int i = 0; i < 3; ++i) {
    // Within a group of 1885 the amount takes the first 1105 and the share the 600 starting at
    // 1165, which leaves 120 free before the next group.
    const int x = 120 + i * kGrupoL;
    Rotulo(LV1, QStringLiteral("Label%1").arg(20 + i), QString::fromUtf8(legendas[i]), x, 45, 1020, 255, kAzul, true);
    t[i] = Rotulo(LV1, QString::fromLatin1(totais[i]), QString::fromLatin1(iniciais[i]), x, 300, kGrupoL - 780, 255, 0,
                  true);
    t[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The opening text comes from partes_, the same store that mostrar updates and the listing
    // prints from.
    pc[i] = Rotulo(LV1, QString::fromLatin1(partes[i]), partes_[size_t(i)], x + kGrupoL - 720, 300, 600, 255,
                   kVermelho, true);
    pc[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  TRecG = t[0], TDespG = t[1], ResG = t[2];
  PDG = pc[0], PCG = pc[1], PSG = pc[2];
  const auto botaoBarra = [&](const char* nome, const char* texto, int i) {
    return BotaoImagem(Lb3, QLatin1String(nome), QString::fromUtf8(texto), kBotoesE + i * (kBotaoL + 60), kBotaoTopo,
                       kBotaoL, kBotaoA);
  };
  Botao9 = botaoBarra("Botao9", "Imprimir", 0);
  Botao12 = botaoBarra("Botao12", "Filtrar Níveis", 1);
  Botao14 = botaoBarra("Botao14", " Nova Consulta", 2);
  Botao1 = botaoBarra("Botao1", "Voltar", 3);

  SB1 = CaixaSombra(this);

  // The query panel.
  Frame1 = Painel(this, QStringLiteral("Frame1"), QString(), 0, 0, kF1L, kF1A);
  janelas::Titulo(Frame1, QStringLiteral("Nimbreluro6"), QStringLiteral("Consultar Contas"), 120, 120, kF1L - 240, 375,
                  9, janelas::kFundoJanela);
  int y = kPrimeiraLinha;
  janelas::Rotulo(Frame1, QStringLiteral("Label1"), QStringLiteral("Desde...........:"), kRotuloE, y + 45, kRotuloL,
                  255, janelas::kAzul, true);
  Desde = CaixaTexto(Frame1, QStringLiteral("Desde"), kCampoE, y, kCampoL, kCampoA, true);
  y += kPasso;
  janelas::Rotulo(Frame1, QStringLiteral("Label3"), QStringLiteral("Até.................:"), kRotuloE, y + 45, kRotuloL,
                  255, janelas::kAzul, true);
  Ate = CaixaTexto(Frame1, QStringLiteral("Ate"), kCampoE, y, kCampoL, kCampoA, true);
  for (ctl::Txt* d : {Desde, Ate}) {
    d->setValData(true);
    d->setFormatarData(QStringLiteral("dd-mm-yyyy"));
  }
  y += kPasso;
  janelas::Rotulo(Frame1, QStringLiteral("Label4"), QStringLiteral("da Conta nº...:"), kRotuloE, y + 45, kRotuloL, 255,
                  janelas::kAzul, true);
  NConta1 = CaixaTexto(Frame1, QStringLiteral("NConta1"), kCampoE, y, kCampoL, kCampoA, true);
  Combo3 = Lista(Frame1, QStringLiteral("Combo3"), {}, kListaE, y, kListaL, kCampoA);
  y += kPasso;
  janelas::Rotulo(Frame1, QStringLiteral("Label5"), QStringLiteral("à Conta nº.....:"), kRotuloE, y + 45, kRotuloL, 255,
                  janelas::kAzul, true);
  NConta2 = CaixaTexto(Frame1, QStringLiteral("NConta2"), kCampoE, y, kCampoL, kCampoA, true);
  Combo4 = Lista(Frame1, QStringLiteral("Combo4"), {}, kListaE, y, kListaL, kCampoA);
  for (ctl::Txt* c : {Desde, Ate, NConta1, NConta2}) {
    c->setAlinhamento(2);
    c->setAplicarFoco(true);
  }
  NConta1->setTexto(QStringLiteral("1"));
  NConta2->setTexto(QStringLiteral("999999"));
  // The last field row starts at 2160, so the buttons start at 2160 + 480 + 120 = 2760. The wait
  // panel made below runs from 660 to 2640: over the fields, but clear of the buttons.
  const int topoBotoes = y + kPasso + 120;
  Botao13 = BotaoImagem(Frame1, QStringLiteral("Botao13"), QStringLiteral("Cancelar"), kF1L / 2 - 1560, topoBotoes,
                        1455, 615);
  Botao11 = BotaoImagem(Frame1, QStringLiteral("Botao11"), QStringLiteral("Consultar"), kF1L / 2 + 105, topoBotoes,
                        1455, 615);
  // Lies over the fields while the files are read.
  LBS3 = Painel(Frame1, QStringLiteral("LBS3"), QString(), 120, kPrimeiraLinha - 60, kF1L - 240,
                topoBotoes - kPrimeiraLinha - 60, kFundoJanela);
  {
    const int meio = LBS3->Height() / 2;
    QLabel* aguarde = Rotulo(LBS3, QStringLiteral("Label9"), QStringLiteral("A consultar os dados necessários, aguarde."),
                             120, meio - 420, kF1L - 480, 255, kAzul, true);
    aguarde->setAlignment(Qt::AlignCenter);
    Picture2 = new plat::Imagem(QStringLiteral("Picture2"), LBS3);
    Picture2->setBackColor(kBranco);
    Picture2->setBorderStyle(1);
    Picture2->setStretch(true);
    Picture2->Move(120, meio - 60, kF1L - 480, 285);
  }
  LBS3->hide();
  Frame1->hide();

  // The level panel.
  FrameVer = Painel(this, QStringLiteral("FrameVer"), QString(), 0, 0, kFVL, kFVA);
  janelas::Titulo(FrameVer, QStringLiteral("Nimbreluro2"), QStringLiteral("Visualizar Relatório de Contas"), 120, 120,
                  kFVL - 240, 375, 9, janelas::kFundoJanela);
  Rotulo(FrameVer, QStringLiteral("Label7"), QStringLiteral("Visualizar Contas até ao Nível:"), 240, 765, 3000, 255,
         kAzul, true);
  Combo2 = Lista(FrameVer, QStringLiteral("Combo2"), {}, 3300, 720, kFVL - 3540, kCampoA);
  Botao10 = BotaoImagem(FrameVer, QStringLiteral("Botao10"), QStringLiteral("Cancelar"), kFVL / 2 - 1560, 1200, 1455,
                        615);
  Botao5 = BotaoImagem(FrameVer, QStringLiteral("Botao5"), QStringLiteral("Filtar"), kFVL / 2 + 105, 1200, 1455, 615);
  FrameVer->hide();

  // The print panel.
  FramePrint = Painel(this, QStringLiteral("FramePrint"), QString(), 0, 0, kFPL, kFPA);
  janelas::Titulo(FramePrint, QStringLiteral("LV2"), QStringLiteral("Imprimir Relatório de Contas"), 120, 120,
                  kFPL - 240, 375, 9, janelas::kFundoJanela);
  Rotulo(FramePrint, QStringLiteral("Label8"), QStringLiteral("Imprimir Plano até ao Nível:"), 240, 765, 2700, 255,
         kAzul, true);
  Combo1 = Lista(FramePrint, QStringLiteral("Combo1"), {}, 3060, 720, kFPL - 3300, kCampoA);
  ChBx1 = janelas::Marca(FramePrint, QStringLiteral("ChBx1"), QStringLiteral("Imprimir apenas contas com valores"), 240,
                         1200, kFPL - 480, 375, janelas::kFundoPainel);
  // Starts pressed, so a listing leaves out accounts without values unless the user releases it.
  ChBx1->setPressed(true);
  ChBx2 = janelas::Marca(FramePrint, QStringLiteral("ChBx2"), QStringLiteral("Imprimir relatório simplificado"), 240,
                         1620, kFPL - 480, 375, janelas::kFundoPainel);
  ChBx2->hide();
  constexpr int kBotaoP = (kFPL - 240 - 3 * 60) / 4;
  const auto botaoPrint = [&](const char* nome, const char* texto, int i) {
    return BotaoImagem(FramePrint, QLatin1String(nome), QString::fromUtf8(texto), 120 + i * (kBotaoP + 60), 2400,
                       kBotaoP, 615);
  };
  Botao4 = botaoPrint("Botao4", "Impressora Propriedades", 0);
  Botao8 = botaoPrint("Botao8", "Cancelar", 1);
  Botao3 = botaoPrint("Botao3", "Ver Antes", 2);
  Botao2 = botaoPrint("Botao2", "Imprimir", 3);
  LV3 = Painel(FramePrint, QStringLiteral("LV3"), QString(), 120, 1140, kFPL - 240, 1140, kFundoJanela);
  {
    QLabel* aguarde = Rotulo(LV3, QStringLiteral("Label10"), QStringLiteral("A processar impressão. Aguarde..."), 120,
                             180, kFPL - 480, 255, kAzul, true);
    aguarde->setAlignment(Qt::AlignCenter);
    Picture1 = new plat::Imagem(QStringLiteral("Picture1"), LV3);
    Picture1->setBackColor(0x00004000);
    Picture1->Move(120, 600, kFPL - 480, 240);
  }
  LV3->hide();
  // These two are never seen. Their clicked signals start the full and the simplified listing, and
  // their captions carry the mode that listagem reads.
  Label2 = new plat::RotuloOculto(QStringLiteral("Label2"), QStringLiteral("0"), FramePrint);
  Label6 = new plat::RotuloOculto(QStringLiteral("Label6"), QStringLiteral("0"), FramePrint);
  FramePrint->hide();

  const auto clique = [this](ctl::Controlo* c, void (Ziv43B::*f)()) {
    connect(c, &ctl::Controlo::Click, this, [this, f] { (this->*f)(); });
  };
  clique(Botao1, &Ziv43B::Botao1_Click);
  clique(Botao2, &Ziv43B::Botao2_Click);
  clique(Botao3, &Ziv43B::Botao3_Click);
  clique(Botao4, &Ziv43B::Botao4_Click);
  clique(Botao5, &Ziv43B::Botao5_Click);
  clique(Botao8, &Ziv43B::Botao8_Click);
  clique(Botao9, &Ziv43B::Botao9_Click);
  clique(Botao10, &Ziv43B::Botao10_Click);
  clique(Botao11, &Ziv43B::Botao11_Click);
  clique(Botao12, &Ziv43B::Botao12_Click);
  clique(Botao13, &Ziv43B::Botao13_Click);
  clique(Botao14, &Ziv43B::Botao14_Click);
  connect(Label2, &plat::RotuloOculto::clicked, this, [this] { Label2_Click(); });
  connect(Label6, &plat::RotuloOculto::clicked, this, [this] { Label6_Click(); });
  // The user's choice in a list; a choice made from code calls the Click itself.
  connect(Combo3, &QComboBox::activated, this, [this] { Combo3_Click(); });
  connect(Combo4, &QComboBox::activated, this, [this] { Combo4_Click(); });
  for (ctl::Txt* c : {NConta1, NConta2}) {
    connect(c, &ctl::Controlo::KeyPress, this, [this, c](qint16& k) { NConta_KeyPress(c, k); });
    connect(c, &ctl::Controlo::LostFocus, this, [this, c] { NConta_LostFocus(c); });
  }
  connect(Grid1, &plat::Grelha::DblClick, this, [this] { Grid1_DblClick(); });
  connect(Grid1, &plat::Grelha::KeyPress, this, [this](qint16& k) { Grid1_KeyPress(k); });
  connect(Grid1, &plat::Grelha::KeyDown, this, [this](qint16& k, qint16 s) { Grid1_KeyDown(k, s); });
  for (ctl::BtImg* b : {Botao1, Botao5, Botao9})
    connect(b, &ctl::Controlo::KeyDown, this, [this, b](qint16& k, qint16&) { Botao_KeyDown(b, k); });

  // lower() puts a widget beneath all its siblings, so the one lowered last, image1_[0], ends at
  // the very bottom and both lie behind the panels.
  for (plat::Imagem* im : {image1_[1], image1_[0]}) im->lower();
}

void Ziv43B::prepararGrelha() {
  Grid1->setFixedCols(0);
  Grid1->setFixedRows(1);
  Grid1->setFormatString(QString::fromUtf8(kFormato));
  Grid1->setRows(1);
  for (int c = 0; c < kColunas; ++c) Grid1->setColWidth(c, kLarguras[c]);
  // Amounts to the right.
  for (int c = 4; c <= 6; ++c) Grid1->setColAlignment(c, plat::flexAlignGeneral);
  Grid1->setBackColor(kBranco);
  Grid1->setForeColor(janelas::kAzul);
  Grid1->setBackColorFixed(janelas::kFundoPainel);
  Grid1->setForeColorFixed(janelas::kAzul);
  Grid1->setBackColorSel(kCiano);
  Grid1->setGridColor(kLinhas);
  Grid1->setGridColorFixed(kLinhas);
  Grid1->setBackColorBkg(kBranco);
}

void Ziv43B::carregarContas() {
  // Live accounts, in the lists' sorted text order; both lists alike.
  QStringList contas;
  // If the accounts cannot be read, the window still opens, with the lists holding whatever was
  // gathered.
  try {
    for (const contas::RegConta& c : contas::LerContas(true))
      contas << c.Codigo.trimmed() + QStringLiteral(" - ") + c.Designacao.trimmed();
  } catch (...) {
  }
  // The order is that of text, so "10 - " comes before "2 - ". procurarConta takes the first entry
  // that fits and so depends on it.
  std::stable_sort(contas.begin(), contas.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  for (QComboBox* c : {Combo3, Combo4}) {
    const QSignalBlocker b(c);
    c->clear();
    c->addItems(contas);
  }
  {
    const QSignalBlocker b3(Combo3), b4(Combo4);
    Combo3->setCurrentIndex(contas.isEmpty() ? -1 : 0);
    Combo4->setCurrentIndex(int(contas.size()) - 1);
  }
  // Setting the index from code does not emit activated, so both handlers are called by hand to
  // copy the first and the last code into the fields. With no accounts both fields become empty.
  Combo3_Click();
  Combo4_Click();
}

// ---- the computation ---------------------------------------------------------------------

void Ziv43B::Botao11_Click() {
  // One run at a time: the diary pass lets events through; a close asked meanwhile waits.
  correr([this] {
    comum::CursorEspera();
    // The fields as they stand at the click.
    const QString d1 = Desde->Texto(), d2 = Ate->Texto();
    const relatorios::TituloPeriodoTextos t = relatorios::TituloPeriodo(d1, d2, relatorios::TextosRelatorioPlano());
    // The caption is set before the pass and is also what dadosListagem prints as the title, so
    // the listing carries the period of the last run and not whatever the fields say later.
    LB2->setCaption(t.titulo);
    LB2->setTag(t.tipo);
    // A free period leaves the tool-tip as it was.
    if (t.tipo != QLatin1String("0")) LB2->setToolTip(t.unidade);

    // The old rows go and the grid is hidden before events are let through, so the window does not
    // show the old figures under the new title.
    Grid1->setRows(1);
    Grid1->hide();

    // The bar runs over the register numbers; with no counter, over the box's own width.
    const double r = contas::ContadorDiario();
    // A counter of 501 gives a scale of 500. A counter of 1 or less, or one that is not finite,
    // falls back to the box width, which is at least 1, so progresso never divides by zero.
    escala_ = std::isfinite(r) && r - 1 > 0 ? r - 1 : std::max(1, Picture2->Width());
    ultimoRegisto_ = 0;
    // At least one pixel each way, because a QImage without size is null and progresso draws
    // nothing on a null image.
    barra_ = QImage(Picture2->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    barra_.fill(Qt::white);
    Picture2->setPicture(barra_);
    LBS3->show();
    LBS3->raise();
    plat::CederEventos();

    const QString conta1 = NConta1->Texto();
    plano_ = relatorios::CalcularRelatorioPlano(d1, d2, conta1, NConta2->Texto(),
                                                [this](double registo) { progresso(registo); });
    // Shows the user the upper code actually used when the computation changed it; otherwise the
    // field is left alone.
    if (plano_.contaAte != NConta2->Texto()) NConta2->setTexto(plano_.contaAte);
    mostrar(plano_);

    // The wait panel is a child of Frame1, so Frame1 goes first; the other way round, the fields
    // beneath could show for a moment.
    SB1->hide();
    Frame1->hide();
    LBS3->hide();
    Grid1->show();
    comum::CursorNormal();
  });
}

// Paints only the strip between the previous register and this one, over what is already there, so
// earlier strips keep their colour. At a scale of 500 and a box 400 pixels wide, register 250
// reaches x = 200 with a green of 200. The green grows to its limit of 255 at about 64 percent of
// the scale.
void Ziv43B::progresso(double registo) {
  if (barra_.isNull() || !(escala_ > 0)) return;
  const double w = barra_.width();
  const auto x = [&](double reg) { return int(std::clamp(reg / escala_ * w, 0.0, w)); };
  const int g = int(std::min(255.0, std::max(0.0, std::nearbyint(registo * 400.0 / escala_))));
  QPainter p(&barra_);
  const int x1 = x(ultimoRegisto_), x2 = x(registo);
  // The strip is ordered by minimum and absolute value, so a register lower than the last still
  // paints, and it is at least one pixel wide, so a small step still marks something.
  p.fillRect(QRect(std::min(x1, x2), 0, std::max(1, std::abs(x2 - x1)), barra_.height()), QColor(255, g, 80));
  p.end();
  ultimoRegisto_ = registo;
  Picture2->setPicture(barra_);
}

void Ziv43B::mostrar(const relatorios::RelatorioPlano& r) {
  Grid1->setRedraw(false);
  // The cap keeps the row count within int. Row 0 is the header, so report row i - 1 goes to grid
  // row i throughout.
  Grid1->setRows(1 + int(std::min<size_t>(r.linhas.size(), size_t(1) << 30)));
  plat::LinhaGrelha linha;
  for (int i = 1; i < Grid1->Rows(); ++i) {
    const relatorios::LinhaPlano& l = r.linhas[size_t(i - 1)];
    linha.limpar();
    // The order is that of the columns in kFormato; the empty cell added after the loop fills the
    // eighth, the height column.
    for (const QString* c : {&l.codigo, &l.descricao, &l.chave, &l.codInt, &l.receitas, &l.despesas, &l.resultado})
      linha.celula(*c);
    linha.celula(QString());
    Grid1->setLinha(i, linha);
    // Ties the grid row to its report row, counted from 1, so that 0 can mean no link. linhaDe,
    // alturaGravada and dadosListagem look rows up through it and not by position.
    Grid1->setRowData(i, i);
  }
  // The level styles, read once for the run.
  const comum::EstilosNivel estilos;
  // Keeps the height each row got from its level style. Hiding a row sets its grid height to 0, so
  // this is the only place from which the height can be restored.
  alturas_.assign(size_t(Grid1->Rows() - 1), 0);
  for (int i = 1; i < Grid1->Rows(); ++i) {
    comum::EstiloLinhaNivel(*Grid1, r.linhas[size_t(i - 1)].chave, i, kColunaAltura, 1, estilos);
    alturas_[size_t(i - 1)] = Grid1->RowHeight(i);
  }
  if (Grid1->Rows() > 1) {
    Grid1->setRow(Grid1->Rows() - 1);
    Grid1->setCol(0);
  }
  Grid1->setRedraw(true);

  TRecG->setText(r.totalReceitas);
  TDespG->setText(r.totalDespesas);
  ResG->setText(r.resultado);
  // A run without shares leaves both the labels and partes_ as they were.
  if (r.comPercentagens) {
    partes_ = {r.partReceitas, r.partDespesas, r.partResultado};
    PDG->setText(partes_[0]);
    PCG->setText(partes_[1]);
    PSG->setText(partes_[2]);
  }
  // The line along the grid reaches as far as its rows.
  const int fim = std::min(LB4->Height(), Grid1->Rows() * Grid1->RowHeight(0));
  Line3->setGeometry(Line3->x(), 0, Line3->width(), plat::twipsToPixels(fim));
  Line3->show();
}

// ---- level filter, branches, keys ---------------------------------------------------------

// A row's values are those of the computation row its RowData names.
const relatorios::LinhaPlano* Ziv43B::linhaDe(int linha) const {
  // Null for the header, for a row outside the grid and for a row whose RowData names no report
  // row, so callers have to test the result.
  if (linha < Grid1->FixedRows() || linha >= Grid1->Rows()) return nullptr;
  const qint64 k = Grid1->RowData(linha);
  return k >= 1 && k <= qint64(plano_.linhas.size()) ? &plano_.linhas[size_t(k - 1)] : nullptr;
}

QString Ziv43B::chave(int linha) const {
  const relatorios::LinhaPlano* l = linhaDe(linha);
  return l ? l->chave : QString();
}

int Ziv43B::alturaGravada(int linha) const {
  const qint64 k = linha >= Grid1->FixedRows() && linha < Grid1->Rows() ? Grid1->RowData(linha) : 0;
  // An unknown row has height 0, and setting that hides it.
  return k >= 1 && k <= qint64(alturas_.size()) ? alturas_[size_t(k - 1)] : 0;
}

void Ziv43B::Botao5_Click() {
  if (ocupado_) return;
  comum::CursorEspera();
  // Entry 0 shows every row, and so does a list with nothing chosen. Any other entry is the
  // longest code length to show: at 2, "62" stays and "621" gets height 0. Rows hidden earlier
  // come back at their stored height.
  const int k = std::max(0, Combo2->currentIndex());
  for (int i = 1; i < Grid1->Rows(); ++i)
    Grid1->setRowHeight(i, k == 0 || chave(i).size() <= k ? alturaGravada(i) : 0);
  SB1->hide();
  FrameVer->hide();
  comum::CursorNormal();
}

void Ziv43B::Grid1_DblClick() {
  const int r = Grid1->Row();
  if (ocupado_ || r < Grid1->FixedRows() || r >= Grid1->Rows()) return;
  comum::CursorEspera();
  QString c = chave(r);
  while (!c.isEmpty() && c.back() == u' ') c.chop(1);
  const qsizetype n = c.size();
  bool aberto = false;
  // The search starts at the row itself, since a branch follows its parent in the sorted order.
  // The row's own code is never longer than itself, so its height is left alone.
  for (int i = r; i < Grid1->Rows(); ++i) {
    const QString ci = chave(i);
    if (ci.size() <= n) continue;
    const bool doRamo = QStringView(ci).left(n) == c;
    if (!doRamo) continue;
    // If the first row of the branch is hidden, the hidden rows are shown at their stored heights,
    // and aberto keeps the visible ones among them from being closed. If the whole branch is
    // visible, every row of it is hidden.
    if (Grid1->RowHeight(i) == 0) {
      Grid1->setRowHeight(i, alturaGravada(i));
      aberto = true;
    }
    if (!aberto && Grid1->RowHeight(i) > 0) Grid1->setRowHeight(i, 0);
  }
  comum::CursorNormal();
}

void Ziv43B::Grid1_KeyPress(qint16& keyAscii) {
  if (keyAscii != 13) return;
  const int r = Grid1->Row();
  // The last row has nothing beneath it, and stopping there keeps r + 1 inside the grid for the
  // test that follows.
  if (r < Grid1->FixedRows() || r >= Grid1->Rows() - 1) return;
  if (chave(r + 1).startsWith(chave(r))) Grid1_DblClick();
}

void Ziv43B::Grid1_KeyDown(qint16& keyCode, qint16 shift) {
  // Shift with the down arrow leaves the grid for the first button of the bar; the arrow alone is
  // left to the grid.
  if (keyCode == 40 && shift == 1 && Botao9->isVisibleTo(this)) Botao9->SetFocus();
}

void Ziv43B::Botao_KeyDown(ctl::BtImg* b, qint16 keyCode) {
  struct Destinos {
    ctl::BtImg* de;
    QWidget *esquerda, *direita, *cima;
  };
  // For each button, the controls reached with the left, right and up arrows, in that order. Other
  // keys give no target.
  const Destinos tabela[] = {{Botao1, Botao4, Botao9, Grid1}, {Botao5, Botao9, Botao2, Grid1},
                             {Botao9, Botao1, Botao5, Grid1}};
  QWidget* alvo = nullptr;
  for (const Destinos& d : tabela)
    if (d.de == b) alvo = keyCode == 37 ? d.esquerda : keyCode == 39 ? d.direita : keyCode == 38 ? d.cima : nullptr;
  // A target on a closed panel cannot take the focus: it stays where it is.
  if (!alvo || !alvo->isVisibleTo(this) || !alvo->isEnabled()) return;
  if (auto* c = qobject_cast<ctl::Controlo*>(alvo)) c->SetFocus();
  else alvo->setFocus(Qt::OtherFocusReason);
}

// ---- the account fields ------------------------------------------------------------------

void Ziv43B::escolherConta(QComboBox* lista, ctl::Txt* campo) {
  comum::CursorEspera();
  campo->setTexto(codigoDaEntrada(lista->currentText()));
  comum::CursorNormal();
}

void Ziv43B::Combo3_Click() { escolherConta(Combo3, NConta1); }
void Ziv43B::Combo4_Click() { escolherConta(Combo4, NConta2); }

void Ziv43B::procurarConta(ctl::Txt* campo) {
  QComboBox* lista = campo == NConta1 ? Combo3 : campo == NConta2 ? Combo4 : nullptr;
  if (!lista) return;
  const QString t = campo->Texto();
  // Takes the first entry that begins with the text typed. A blank sorts before a digit, so "6"
  // finds "6 - " ahead of "61 - ". Empty text fits any entry and so picks the first. When nothing
  // fits, the field keeps what was typed.
  for (int i = 0; i < lista->count(); ++i) {
    if (!lista->itemText(i).startsWith(t, Qt::CaseSensitive)) continue;
    {
      const QSignalBlocker b(lista);
      lista->setCurrentIndex(i);
    }
    // A choice made here is a Click like the user's.
    if (lista == Combo3) Combo3_Click();
    else Combo4_Click();
    return;
  }
}

void Ziv43B::NConta_KeyPress(ctl::Txt* campo, qint16& keyAscii) {
  comum::CursorEspera();
  if (keyAscii == 13) procurarConta(campo);
  comum::CursorNormal();
}

void Ziv43B::NConta_LostFocus(ctl::Txt* campo) {
  // The computation sets the field itself; its own hiding of the panel is no leaving.
  if (ocupado_) return;
  comum::CursorEspera();
  procurarConta(campo);
  comum::CursorNormal();
}

// ---- the listings ------------------------------------------------------------------------

relatorios::DadosRelatorioPlano Ziv43B::dadosListagem() const {
  relatorios::DadosRelatorioPlano d;
  auto& g = *Grid1;
  // Cell fonts and colours can only be read through the current cell, so the loop moves the
  // cursor; its place is noted here and put back after the loop.
  const int linhaActual = g.Row(), colunaActual = g.Col();
  d.linhas.reserve(size_t(std::max(0, g.Rows() - 1)));
  for (int r = 1; r < g.Rows(); ++r) {
    relatorios::LinhaRelatorioPlano l;
    // The texts, amounts and height of the computation's row the grid row came from.
    if (const qint64 k = g.RowData(r); k >= 1 && k <= qint64(plano_.linhas.size())) {
      const relatorios::LinhaPlano& p = plano_.linhas[size_t(k - 1)];
      l.codigo = p.codigo;
      l.descricao = p.descricao;
      l.chave = p.chave;
      l.receitas = p.receitas;
      l.despesas = p.despesas;
      l.resultado = p.resultado;
      l.montantes = p.montantes;
      // The stored height is used and not the grid's, so a row hidden by the filter or a closed
      // branch still reaches the listing at full height. The listing has its own level, taken from
      // Combo1.
      if (size_t(k - 1) < alturas_.size()) l.altura = alturas_[size_t(k - 1)];
    }
    // Column 1's look, as the level style left it.
    g.setRow(r);
    g.setCol(1);
    QFont f(g.CellFontName());
    // Falls back to 8 points when the cell reports no size, since Qt does not accept a point size
    // of zero.
    f.setPointSizeF(g.CellFontSize() > 0 ? g.CellFontSize() : 8);
    f.setBold(g.CellFontBold());
    f.setItalic(g.CellFontItalic());
    f.setUnderline(g.CellFontUnderline());
    l.fonte = f;
    l.corTexto = qint32(g.CellForeColor());
    // A back colour of 0 counts as none set, and corFundo then keeps its default.
    if (const quint32 fundo = g.CellBackColor()) l.corFundo = qint32(fundo);
    d.linhas.push_back(std::move(l));
  }
  g.setRow(linhaActual);
  g.setCol(colunaActual);
  d.titulo = LB2->Caption();
  d.totais = plano_.totais;
  // Taken from partes_ and not from plano_, so the listing carries the shares the window shows
  // even when the last run gave none.
  d.partReceitas = partes_[0];
  d.partDespesas = partes_[1];
  d.partResultado = partes_[2];
  d.nivel = std::max(0, Combo1->currentIndex());
  d.apenasComValores = ChBx1->Pressed();
  return d;
}

void Ziv43B::iniciarListagem(janelas::Rota rota) {
  janelas::Encaminhar(*this, ChBx2->Pressed() ? Label6 : Label2, rota);
}

void Ziv43B::Botao3_Click() { iniciarListagem(janelas::Rota::Impressora); }
void Ziv43B::Botao2_Click() { iniciarListagem(janelas::Rota::Previsualizar); }
void Ziv43B::Label2_Click() { listagem(false); }
void Ziv43B::Label6_Click() { listagem(true); }

void Ziv43B::listagem(bool simplificado) {
  // The listings let events through: one at a time, and no computation meanwhile.
  if (!listar) return;
  correr([&] {
    comum::CursorEspera();
    LV3->show();
    LV3->raise();
    janelas::BarraProgresso(Picture1, 0, 1);
    // "1" previews; "0", or a caption that is no number, prints.
    const double modo = plat::parseNumber((simplificado ? Label6 : Label2)->caption());
    const bool impresso = listar(dadosListagem(), simplificado, modo,
                                 [this](int linha, int linhas) { janelas::BarraProgresso(Picture1, linha, linhas); });
    LV3->hide();
    // The panel closes only when the listing reports success; otherwise it stays open with its
    // choices, ready for another try.
    if (impresso) {
      SB1->hide();
      FramePrint->hide();
    }
    comum::CursorNormal();
  });
}

// ---- the panels ------------------------------------------------------------------------------

void Ziv43B::Botao14_Click() {
  if (ocupado_) return;
  mostrarPainel(Frame1);
  // Follows the opening of the panel, because a hidden field cannot take the focus.
  Desde->SetFocus();
}

void Ziv43B::Botao13_Click() {
  // During a run this panel holds the wait display, and the run closes it itself when it ends.
  if (ocupado_) return;
  SB1->hide();
  Frame1->hide();
}

void Ziv43B::Botao12_Click() {
  if (ocupado_) return;
  mostrarPainel(FrameVer);
}

void Ziv43B::Botao10_Click() {
  if (ocupado_) return;
  SB1->hide();
  FrameVer->hide();
}

void Ziv43B::Botao9_Click() {
  if (ocupado_) return;
  mostrarPainel(FramePrint);
}

void Ziv43B::Botao8_Click() {
  if (ocupado_) return;
  SB1->hide();
  FramePrint->hide();
}

void Ziv43B::Botao4_Click() {
  if (ocupado_) return;
  impressao::ConfigurarImpressoraActual(this, {.copias = true});
}

void Ziv43B::Botao1_Click() {
  // A run still going finishes first; the window goes after it.
  if (adiarFecho()) return;
  hide();
  close();
}

// ---- layout, closing ------------------------------------------------------------------------

void Ziv43B::dispor() {
  const int w = plat::pixelsToTwips(width()), h = plat::pixelsToTwips(height());
  // Worked in twips from the design size. At a width of 12600, dx is 600: the panels widen to
  // 12375 and the buttons move 600 to the right, while the grid keeps its 11040 and is centred at
  // 6187 - 5520 = 667. In a window smaller than the design the sizes stop at 0.
  const int dx = w - kLargura, dy = h - kAltura;
  const auto mais = [](int design, int d) { return std::max(0, design + d); };
  // Placed from the design values, so any later size is followed.
  LB2->Move(120, 120, mais(kLB2L, dx), 495);
  LB4->Move(120, kLB4Topo, mais(kLB2L, dx), mais(kLB4A, dy));
  const int gl = std::max(0, LB4->Width() / 2 - kGrelhaL / 2);
  Grid1->setGeometry(plat::twipsRect(gl, kGrelhaTopo, kGrelhaL, mais(kGrelhaA, dy)));
  // Repainted after each change of geometry, once the grid has its new size.
  comum::PintarCabecalhoGrelha(*Grid1, rascunho_, janelas::Servicos().cabecalhoGrelha);
  Line3->setGeometry(plat::twipsRect(std::max(0, gl - 10 - 15), 0, 15, LB4->Height()));
  Lb3->Move(120, kLb3Topo + dy, mais(kLB2L, dx), kLb3A);
  ctl::BtImg* const botoes[4] = {Botao9, Botao12, Botao14, Botao1};
  for (int i = 0; i < 4; ++i)
    botoes[i]->Move(kBotoesE + i * (kBotaoL + 60) + dx, kBotaoTopo, kBotaoL, kBotaoA);
  image1_[0]->Move(0, 0, mais(12015, dx), 615);
  image1_[1]->Move(0, 600, mais(12015, dx), mais(8415, dy));
  for (QWidget* p : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(FrameVer),
                     static_cast<QWidget*>(FramePrint)})
    janelas::Centrar(p);
  // An open panel has just been moved, so its shadow has to be made again for the new place. The
  // first visible panel in this order gets it.
  if (SB1->isVisible()) {
    for (QWidget* p : {static_cast<QWidget*>(FramePrint), static_cast<QWidget*>(FrameVer),
                       static_cast<QWidget*>(Frame1)})
      if (p->isVisible()) {
        mostrarPainel(p);
        break;
      }
  }
}

void Ziv43B::depoisDeMostrar() {
  // Once shown: the query panel's shadow.
  if (Frame1->isVisible()) mostrarPainel(Frame1);
}

// Leaves through the button's handler, so this way out also waits for a run to finish.
void Ziv43B::sair() { Botao1_Click(); }

}  // namespace relatorios
