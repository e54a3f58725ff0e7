/*
 * Lets the user choose the seven colours of the bank listings, save them and see them on a sample
 * page. The swatches hold the working state: the constructor fills them from LerCoresBanco,
 * Cor_Click changes one at a time, and cores() reads them back for both the save and the sample.
 * The sample therefore shows choices that are not saved yet. The swatch index 0 to 6 links
 * captions, colours and record fields, so all three must keep one order.
 */
#include "bank/bnk23.h"

#include <QLabel>
#include <QTimer>

#include <exception>

#include "janelas/janelas.h"
#include "bank/janelasbanco.h"
#include "printing/envio.h"
#include "bank/ficheiros/contasbancarias.h"
#include "bank/ficheiros/parametrosbanco.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "platform/colors.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "printing/cabecalho.h"
#include "printing/paginacao.h"

using impressao::EscreverElemento;
using impressao::EstiloElemento;
using impressao::EstiloListagem;

namespace banco {

namespace {

constexpr int kLargura = 5175;
constexpr int kAltura = 5535;

// The sample page prints these captions too, each in a box drawn with the colours it names, so a
// change here shows in both places.
const char* const kLegendas[kCoresBanco] = {"1 - Cor do Nome da Listagem",
                                            "2 - Cor de Fundo dos Campos Fixos",
                                            "3 - Cor do Texto Fixo",
                                            "4 - Cor da Linha de Rebordo Texto Fixo",
                                            "5 - Cor de Fundo do Texto de Dados",
                                            "6 - Cor do Texto de Dados automáticos",
                                            "7 - Cor das Linhas de Rebordo do Texto de dados"};

// A colour as the record keeps it: the signed 32-bit value, so a system colour reads back.
double numero(quint32 ole) { return double(qint32(ole)); }


// The one-page sample: every swatch in its role, each box naming the swatches it shows.
impressao::ResultadoListagem ImprimirExemploCores(const CoresAmostras& c, const std::array<QString, kCoresBanco>& legendas) {
  // A std::exception thrown anywhere below, the creation of the spool included, ends in res.erro
  // instead of leaving the function.
  impressao::ResultadoListagem res;
  try {
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;
    const qint16 pagina = 1;
    const QString separador = QStringLiteral("   /   ");
    // The first three arguments are the text, background and border colours. Title, period and
    // footer stand on the data background c[4]; the fixed box alone uses c[1] to c[3].
    const EstiloElemento eTitulo = EstiloListagem(numero(c[0]), numero(c[4]), numero(c[6]), 14, true, false);
    const EstiloElemento ePeriodo = EstiloListagem(numero(c[0]), numero(c[4]), numero(c[6]), 8, false, false);
    const EstiloElemento eFixo =
        EstiloListagem(numero(c[2]), numero(c[1]), numero(c[3]), 8, true, true, {}, true);
    const EstiloElemento eDados =
        EstiloListagem(numero(c[5]), numero(c[4]), numero(c[6]), 8, false, true, {}, true);
    const EstiloElemento eRodape = EstiloListagem(numero(c[5]), numero(c[4]), numero(c[6]), 8, false, false);

    impressao::ImprimirCabecalho(QString::fromLatin1(kFicheiroCabecalhoBanco), spool, pagina);
    EscreverElemento(spool, pagina, legendas[0], 2, 1, 20.3, 4, 5, eTitulo);
    EscreverElemento(spool, pagina, QStringLiteral("Desde 00-00-0000 até 00-00-0000"), 1, 1, 20.3, 4.5, 5, ePeriodo);
    EscreverElemento(spool, pagina, legendas[1] + separador + legendas[2] + separador + legendas[3], 2, 0, 20.3, 5,
                     5.5, eFixo);
    const QString dados = legendas[4] + separador + legendas[5] + separador + legendas[6];
    double y = 0;
    // The rows follow straight on from the fixed box, which ends at 5.5. The first spans 5.5 to 6
    // and the last, with y at 4.5, spans 10 to 10.5, where the footer starts. The step 0.5 is
    // exact in binary, so no gap builds up.
    for (int i = 0; i < 10; ++i, y += 0.5) EscreverElemento(spool, pagina, dados, 2, 0, 20.3, y + 5.5, y + 6, eDados);
    EscreverElemento(spool, pagina, QStringLiteral("Página Nº 1 de 1"), 1, 1, 20.3, 10.5, 11, eRodape);
    impressao::ConcluirListagem(res, 1);
  } catch (const std::exception& e) {
    res.erro = res.spool.falhou(e);
  }
  return res;
}

}  // namespace

// The fields are listed by swatch number, and CoresDasAmostras must undo exactly this order. A
// field moved in one function alone would save a colour under another role.
CoresAmostras AmostrasDasCores(const RegCoresBanco& r) {
  const double v[kCoresBanco] = {r.CorNomeListagem, r.CorFundoFixo,  r.CorTextoFixo, r.CorBordaFixo,
                                 r.CorFundoDados,   r.CorTextoDados, r.CorBordaDados};
  CoresAmostras out{};
  for (int i = 0; i < kCoresBanco; ++i) out[size_t(i)] = plat::oleColorFromNumber(v[i]);
  return out;
}

// numero() goes through qint32, so a colour with the top bit set is kept as a negative number:
// 0x80000005 becomes -2147483643.
RegCoresBanco CoresDasAmostras(const CoresAmostras& a) {
  RegCoresBanco r;
  r.CorNomeListagem = numero(a[0]);
  r.CorFundoFixo = numero(a[1]);
  r.CorTextoFixo = numero(a[2]);
  r.CorBordaFixo = numero(a[3]);
  r.CorFundoDados = numero(a[4]);
  r.CorTextoDados = numero(a[5]);
  r.CorBordaDados = numero(a[6]);
  return r;
}

BNK23::BNK23(QWidget* parent) : QWidget(parent) {
  using namespace janelas;
  PrepararJanela(*this, QStringLiteral("BNK23"), kLargura, kAltura);
  setWindowTitle(QStringLiteral("Definir Cores nas Listagens"));
  comum::CursorEspera();
  Titulo = Painel(this, QStringLiteral("Nimbreluro1"), QStringLiteral("Definir Cores nas Listagens"), 120, 120, 4935,
                  495, kFundoJanela);
  Painel1 = Painel(this, QStringLiteral("Frame1"), QStringLiteral("Clique sobre a cor a alterar"), 120, 720, 4935, 3615);
  // The file's colours, or the design colours when it holds none.
  const CoresAmostras iniciais = AmostrasDasCores(LerCoresBanco());
  for (int i = 0; i < kCoresBanco; ++i) {
    // Rows are 360 twips apart: swatch 0 starts at 660 and swatch 6 at 2820, ending at 3075 inside
    // the panel's 3615.
    const int top = 660 + i * 360;
    ctl::Nimbreluro* s = Painel(Painel1, QStringLiteral("Cor(%1)").arg(i), QString(), 180, top, 555, 255,
                                iniciais[size_t(i)]);
    s->setCursor(Qt::PointingHandCursor);
    Cor[size_t(i)] = s;
    // i is captured by value, so each swatch keeps its own index after the loop.
    connect(s, &ctl::Controlo::Click, this, [this, i] { Cor_Click(i); });
    Label[size_t(i)] = Rotulo(Painel1, QStringLiteral("Label%1").arg(i + 1), QString::fromUtf8(kLegendas[i]), 840, top,
                              4035, 255);
  }
  Painel2 = Painel(this, QStringLiteral("Frame2"), QString(), 120, 4440, 4935, 855);
  Botao3 = BotaoImagem(Painel2, QStringLiteral("Botao3"), QStringLiteral("Visualizar Exemplo"), 105, 120, 1515, 615);
  Botao2 = BotaoImagem(Painel2, QStringLiteral("Botao2"), QStringLiteral("Gravar"), 1710, 120, 1515, 615);
  Botao1 = BotaoImagem(Painel2, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 3315, 120, 1515, 615);
  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
  connect(Botao2, &ctl::Controlo::Click, this, [this] { Botao2_Click(); });
  connect(Botao3, &ctl::Controlo::Click, this, [this] { Botao3_Click(); });

  MolduraLinhas(*this, kLargura, kAltura);
  comum::CursorNormal();
}

void BNK23::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The focus waits for the event loop, after this show event is done. Passing this as the context
  // drops the call if the window is destroyed first.
  QTimer::singleShot(0, this, [this] { Botao1->SetFocus(); });
}

CoresAmostras BNK23::cores() const {
  CoresAmostras out{};
  for (int i = 0; i < kCoresBanco; ++i) out[size_t(i)] = Cor[size_t(i)]->Backcolor();
  return out;
}

void BNK23::Cor_Click(int indice) {
  if (indice < 0 || indice >= kCoresBanco) return;
  ctl::Nimbreluro* s = Cor[size_t(indice)];
  // Cancel leaves the colour as it was.
  if (const std::optional<quint32> c = plat::ui().colorDialog(s->Backcolor())) s->setBackcolor(*c);
}

void BNK23::Botao1_Click() {
  hide();
  close();
}

void BNK23::Botao2_Click() {
  // Stops a second write while one is under way. The button also stays disabled after a good save,
  // so one window saves successfully at most once.
  if (!Botao2->isEnabled()) return;
  comum::CursorEspera();
  Botao2->setEnabled(false);
  const QString erro = GravarCoresBanco(CoresDasAmostras(cores()));
  comum::CursorNormal();
  if (!erro.isEmpty()) {
    // Nothing is claimed saved: the button comes back for another try.
    plat::MsgBox(erro, plat::vbCritical);
    Botao2->setEnabled(true);
    return;
  }
  Botao2->setCaption(QStringLiteral("Gravado"));
  Botao1->SetFocus();
}

void BNK23::Botao3_Click() {
  comum::CursorEspera();
  std::array<QString, kCoresBanco> legendas;
  for (int i = 0; i < kCoresBanco; ++i) legendas[size_t(i)] = Label[size_t(i)]->text();
  // A failed sample has told the user why (its spool owner does).
  const impressao::ResultadoListagem res = ImprimirExemploCores(cores(), legendas);
  comum::CursorNormal();
  // The second argument asks for the preview, and the 0 leaves the printer's orientation as it is.
  if (res.ok) impressao::EnviarListagem(res, true, QString(), 0);
}

}  // namespace banco
