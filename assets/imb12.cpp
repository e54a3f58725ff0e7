/*
 * Builds and runs one card window in two modes, with the Tipo given to the constructor deciding
 * whether saving appends a record or rewrites one. Loading creates the controls, then fills in the
 * date and the locations; in the altering mode a record appears only once a caption set on NReg
 * runs NReg_Change. Editing quantity or price writes the value box, whose change refreshes the
 * preview, and aEncher_ stops that chain while a stored record is filled in. Saving passes the
 * boxes through lerCampos and writes only when it accepts them. On leaving, the card finds the
 * IMB11 list by window name and tells it to refill.
 */
#include "assets/imb12.h"

#include <QComboBox>
#include <QLabel>
#include <QStringList>

#include <cmath>
#include <optional>

#include "assets/ficheiros/imoveis.h"
#include "common/teclas.h"
#include "controls/base/abrirjanela.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/limitecampo.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/hiddenlabel.h"
#include "platform/ui.h"

namespace imobilizado {

namespace {

// Shared because Botao3_Click must put back the caption that a successful save replaces with
// "Gravado".
const QString kGravar = QStringLiteral("Gravar");
const QString kFormatoValor = QStringLiteral("###,##0.00");
const QString kFormatoInteiro = QStringLiteral("0");
const QString kFormatoData = QStringLiteral("dd-mm-yyyy");

// Card design (twips): 7095 wide, the three panels across it.
constexpr int kPainelEsq = 120, kPainelLarg = 6855;
constexpr int kRotuloEsq = 240, kRotuloLarg = 1860;
constexpr int kCampoEsq = 2160, kCampoLarg = 1455, kCampoLargo = 4455;
// Nine rows have to fit the 3615-high field panel: the last, row 8, starts at 150 + 8 * 375 = 3150
// and ends at 3465.
constexpr int kLinha0 = 150, kPasso = 375, kAltura = 315;
constexpr int kBotaoLarg = 1455, kBotaoAlt = 495;

// The top of the card's line i.
constexpr int topo(int linha) { return kLinha0 + linha * kPasso; }

// A stored number in its field's format when that reads back as the same number, else in
// general form, so showing and saving an asset never changes what is stored.
QString textoNumero(double v, const QString& formato) {
  // A quantity of 2.5 in the whole-number format reads back as another number, so it falls through
  // to the general form; 3 reads back as 3 and keeps the format.
  const QString t = plat::Format(v, formato);
  bool ok = false;
  if (plat::parseNumber(t, &ok) == v && ok) return t;
  return plat::Format(v, QString());
}

// The three texts go in through one arg call, so a "%1" typed by the user is shown as typed and
// not replaced in turn.
QString recusa(const QString& campo, const QString& texto, const QString& porque) {
  return QStringLiteral("%1: \"%2\" %3\r\nNada foi gravado.").arg(campo, texto, porque);
}

}  // namespace

FichaImovel::FichaImovel(Tipo tipo, QWidget* parent) : QWidget(parent), tipo_(tipo) {
  const bool novo = tipo_ == Tipo::Novo;
  janelas::PrepararJanela(*this, novo ? QStringLiteral("IMB12") : QStringLiteral("IMB13"), 7095, novo ? 5310 : 5295);
  setWindowTitle(novo ? QStringLiteral("Inserir Novo Imóvel") : QStringLiteral("Alterar Ficha de Imóvel"));
  criarControlos();

  comum::CursorEspera();
  Txt2->setTexto(plat::today().toString(QStringLiteral("dd-MM-yyyy")));
  const Locais locais = LerLocais();
  // The read error is tested first, so a file that cannot be read is not reported as an empty list
  // of locations.
  if (!locais.erro.isEmpty()) {
    comum::CursorNormal();
    plat::MsgBox(locais.erro, plat::vbCritical);
  } else if (novo && locais.locais.empty()) {
    comum::CursorNormal();
    plat::MsgBox(QStringList{QStringLiteral("Não foram ainda definidos locais"),
                             QStringLiteral("onde os imóveis se encontram. "),
                             QStringLiteral("Queira definir primeiro alguns locais"),
                             QStringLiteral("antes de criar fichas de imóveis.")}
                     .join(QStringLiteral("\r\n")));
    // Both buttons go, since "Inserir Outro" would enable "Gravar" again. Botao3 exists here
    // because this branch is reached only by a new-asset card.
    Botao2->setEnabled(false);
    Botao3->setEnabled(false);
  }
  Combo1->addItems(TextosLocais(locais.locais));
  // With no entries the index is -1, which lerCampos stores as location 0.
  Combo1->setCurrentIndex(Combo1->count() > 0 ? 0 : -1);
  comum::CursorNormal();
}

// Boxes get their starting values before any signal is connected, so building the card runs no
// handler. Botao3 is created only for Tipo::Novo and NReg only for Tipo::Alterar; each stays null
// in the other mode.
void FichaImovel::criarControlos() {
  using namespace janelas;
  const bool novo = tipo_ == Tipo::Novo;
  Nimbreluro1 = Painel(this, QStringLiteral("Nimbreluro1"),
                       novo ? QStringLiteral("Inserir Novo Imóvel") : QStringLiteral("Alterar Ficha de Imóvel"),
                       kPainelEsq, 120, kPainelLarg, 495);
  Nimbreluro2 = Painel(this, QStringLiteral("Nimbreluro2"), QString(), kPainelEsq, 720, kPainelLarg, 3615);
  Nimbreluro3 = Painel(this, QStringLiteral("Nimbreluro3"), QString(), kPainelEsq, 4440, kPainelLarg, 735);

  const char* const rotulos[] = {"Descrição.............:", "Localização..........:", "Adquirido em........:",
                                 "Quantidade..........:",   "Preço Unitário......:",  "Duração (Anos)....:",
                                 "Valor de Aquisição:",     "Desvalorização Ano",     "Valor Actual..........:"};
  for (int i = 0; i < 9; ++i)
    Rotulo(Nimbreluro2, QStringLiteral("Label%1").arg(i + 1), QString::fromUtf8(rotulos[i]), kRotuloEsq,
           kLinha0 + i * kPasso + 30, kRotuloLarg, 255);

  Txt1 = AzulEmBranco(CaixaTexto(Nimbreluro2, QStringLiteral("Txt1"), kCampoEsq, topo(0), kCampoLargo, kAltura, false));
  ctl::LimitarAoCampo<kRegImovel, &RegImovel::Descricao>(*Txt1);
  Combo1 = Lista(Nimbreluro2, QStringLiteral("Combo1"), {}, kCampoEsq, kLinha0 + kPasso, kCampoLargo, kAltura);
  Txt2 = AzulEmBranco(CaixaData(Nimbreluro2, QStringLiteral("Txt2"), kCampoEsq, topo(2), kCampoLarg, kAltura));
  Txt2->setFormatarData(kFormatoData);
  for (ctl::Txt* t : {Txt1, Txt2}) t->setAplicarFoco(true);
  Txt5 = AzulEmBranco(
      CaixaNumero(Nimbreluro2, QStringLiteral("Txt5"), kCampoEsq, topo(3), kCampoLarg, kAltura, kFormatoInteiro));
  Txt6 = AzulEmBranco(
      CaixaNumero(Nimbreluro2, QStringLiteral("Txt6"), kCampoEsq, topo(4), kCampoLarg, kAltura, kFormatoValor));
  Txt3 = AzulEmBranco(
      CaixaNumero(Nimbreluro2, QStringLiteral("Txt3"), kCampoEsq, topo(5), kCampoLarg, kAltura, kFormatoInteiro));
  Txt4 = AzulEmBranco(
      CaixaNumero(Nimbreluro2, QStringLiteral("Txt4"), kCampoEsq, topo(6), kCampoLarg, kAltura, kFormatoValor));
  // The preview figures: framed labels the user cannot edit.
  Desv = Valor(Nimbreluro2, QStringLiteral("Desv"), kCampoEsq, topo(7), kCampoLarg, kAltura, ctl::kAlinhaCentro,
               QString(), false);
  Vact = Valor(Nimbreluro2, QStringLiteral("Vact"), kCampoEsq, topo(8), kCampoLarg, kAltura, ctl::kAlinhaCentro,
               QString(), false);

  Txt5->setTexto(QStringLiteral("1"));
  Txt6->setTexto(plat::Format(0, kFormatoValor));
  Txt3->setTexto(QStringLiteral("10"));
  Txt4->setTexto(plat::Format(0, kFormatoValor));
  Desv->setCaption(plat::Format(0, kFormatoValor));
  Vact->setCaption(plat::Format(0, kFormatoValor));

  // Right to left: "Voltar", "Gravar", "Inserir Outro".
  const int topo = (735 - kBotaoAlt) / 2;
  // Each button sits one width plus 120 to the left of the one before: 6855 - 240 - 1455 = 5160,
  // then 3585, then 2010.
  int esq = kPainelLarg - 240 - kBotaoLarg;
  Botao1 = BotaoSimples(Nimbreluro3, QStringLiteral("Botao1"), QStringLiteral("Voltar"), esq, topo, kBotaoLarg, kBotaoAlt);
  esq -= kBotaoLarg + 120;
  Botao2 = BotaoSimples(Nimbreluro3, QStringLiteral("Botao2"), kGravar, esq, topo, kBotaoLarg, kBotaoAlt);
  if (novo) {
    esq -= kBotaoLarg + 120;
    Botao3 = BotaoSimples(Nimbreluro3, QStringLiteral("Botao3"), QStringLiteral("Inserir Outro"), esq, topo,
                          kBotaoLarg, kBotaoAlt);
    connect(Botao3, &ctl::Controlo::Click, this, [this] { Botao3_Click(); });
  } else {
    // The starting "0" stands for no asset: NReg_Change loads nothing for it and Botao2_Click
    // saves nothing.
    NReg = new plat::RotuloOculto(QStringLiteral("NReg"), QStringLiteral("0"), this);
    connect(NReg, &plat::RotuloOculto::captionChanged, this, [this] { NReg_Change(); });
  }

  // Quantity and price reach the preview only through Txt4: their handlers write it, and its
  // Change runs Calc_Im. The other inputs of the preview are connected to Calc_Im directly.
  connect(Txt5, &ctl::Txt::Change, this, [this] { Txt5_Change(); });
  connect(Txt6, &ctl::Txt::Change, this, [this] { Txt6_Change(); });
  for (ctl::Txt* t : {Txt2, Txt3, Txt4}) connect(t, &ctl::Txt::Change, this, [this] { Calc_Im(); });
  connect(Txt4, &ctl::Controlo::LostFocus, this, [this] { Calc_Im(); });
  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
  connect(Botao2, &ctl::Controlo::Click, this, [this] { Botao2_Click(); });
}

// ---- the value and the preview ----

void FichaImovel::valorPorQuantidade() {
  // Works one way: 3 at 12.5 puts 37.5 in Txt4 with two decimals, but typing in Txt4 leaves
  // quantity and price alone. While either box is not a number, or the product overflows, Txt4
  // keeps its last value.
  if (aEncher_) return;
  bool okQ = false, okP = false;
  const double q = plat::parseTypedNumber(Txt5->Texto(), &okQ);
  const double p = plat::parseTypedNumber(Txt6->Texto(), &okP);
  if (!okQ || !okP || !std::isfinite(q * p)) return;
  Txt4->setTexto(plat::Format(q * p, QStringLiteral("0.00")));
}

void FichaImovel::Txt5_Change() { valorPorQuantidade(); }
void FichaImovel::Txt6_Change() { valorPorQuantidade(); }

// The texts go to PreverAmortizacao as typed, and its two flags say which figures came out. A
// figure that was not calculated leaves its label as it was, so half-typed input does not blank
// the preview.
void FichaImovel::Calc_Im() {
  if (aEncher_) return;
  const PrevisaoAmortizacao p =
      PreverAmortizacao(Txt4->Texto(), Txt3->Texto(), Txt2->Texto(), plat::today(), Desv->Caption());
  if (p.anualCalculado) Desv->setCaption(plat::Format(p.anual, kFormatoValor));
  if (p.actualCalculado) Vact->setCaption(plat::Format(p.actual, kFormatoValor));
}

// ---- showing an asset (IMB13) ----

void FichaImovel::NReg_Change() {
  if (!NReg) return;
  // The label is how the assets in use name the asset; the card keeps the number.
  registo_ = NReg->caption().trimmed().toInt();
  // A caption that is not a number converts to 0, so registo_ is cleared too and a later save has
  // no record to write to.
  const qint32 n = registo_;
  if (n <= 0) return;
  RegImovel r;
  QString erro;
  // An empty erro on failure means there is nothing to report, so the card returns without a
  // message.
  if (!LerImovel(n, r, &erro)) {
    if (!erro.isEmpty()) plat::MsgBox(erro, plat::vbCritical);
    return;
  }
  // The stored value stands: filling quantity and price must not recompute it.
  aEncher_ = true;
  Txt1->setTexto(r.Descricao);
  Txt2->setTexto(r.DataAquisicao);
  Txt3->setTexto(QString::number(r.Duracao));
  Txt4->setTexto(textoNumero(r.Valor, kFormatoValor));
  Txt5->setTexto(textoNumero(r.Quantidade, kFormatoInteiro));
  Txt6->setTexto(textoNumero(r.PrecoUnitario, kFormatoValor));
  // The entry of the record's location by its code; none for no location or one gone.
  int indice = -1;
  // The code is tested in the loop condition, so a record without a location never matches an
  // entry whose text gives code 0.
  for (int i = 0; r.Local > 0 && i < Combo1->count(); ++i)
    if (CodigoLocal(Combo1->itemText(i)) == r.Local) {
      indice = i;
      break;
    }
  Combo1->setCurrentIndex(indice);
  // Must be cleared before the call below, because Calc_Im returns at once while it is set.
  aEncher_ = false;
  Calc_Im();
}

// ---- saving ----

bool FichaImovel::lerCampos(RegImovel& r) {
  // Undoes the wait cursor set by Botao2_Click before the message appears, then moves the focus to
  // the offending field. It returns false so that each check can refuse in a single return
  // statement.
  const auto recusar = [](QWidget* campo, const QString& texto) {
    comum::CursorNormal();
    plat::MsgBox(texto, plat::vbExclamation);
    campo->setFocus(Qt::OtherFocusReason);
    return false;
  };
  int y = 0, m = 0, d = 0;
  if (!plat::parseDateText(Txt2->Texto(), y, m, d))
    return recusar(Txt2, recusa(QStringLiteral("Adquirido em"), Txt2->Texto(), QStringLiteral("não é uma data.")));
  // The life has no destination of its own because the record holds it as a 16-bit integer; it
  // goes to vida first, to be rounded and range-checked. Earlier rows may already have been
  // written to r when a later one is refused, so r counts only when the result is true.
  const struct {
    ctl::Txt* campo;
    const char* nome;
    double* destino;
  } numeros[] = {{Txt5, "Quantidade", &r.Quantidade},
                 {Txt6, "Preço Unitário", &r.PrecoUnitario},
                 {Txt3, "Duração (Anos)", nullptr},
                 {Txt4, "Valor de Aquisição", &r.Valor}};
  double vida = 0;
  for (const auto& c : numeros) {
    bool ok = false;
    const double v = plat::parseTypedNumber(c.campo->Texto(), &ok);
    if (!ok || !std::isfinite(v))
      return recusar(c.campo, recusa(QString::fromUtf8(c.nome), c.campo->Texto(), QStringLiteral("não é um número válido.")));
    *(c.destino ? c.destino : &vida) = v;
  }
  // Halves go to the even neighbour: 2.5 years becomes 2 and 3.5 becomes 4. Rounding comes before
  // the range test, so 32767.4 is accepted as 32767 while 32767.5 becomes 32768 and is refused.
  vida = plat::roundHalfEven(vida);
  if (vida < -32768 || vida > 32767)
    return recusar(Txt3, recusa(QStringLiteral("Duração (Anos)"), Txt3->Texto(),
                                QStringLiteral("não está entre -32768 e 32767.")));
  // No selection gives 0, meaning no location. The record keeps the code in 16 bits, so a larger
  // one is refused here instead of being cut by the cast below.
  const qint32 local = Combo1->currentIndex() >= 0 ? CodigoLocal(Combo1->currentText()) : 0;
  if (local > 32767)
    return recusar(Combo1, recusa(QStringLiteral("Localização"), Combo1->currentText(),
                                  QStringLiteral("não pode ser guardada na ficha.")));
  // The date is rebuilt from its parsed parts, so the record gets composeDateText's form however
  // the user typed it.
  r.DataAquisicao = plat::composeDateText(y, m, d);
  r.Duracao = qint16(vida);
  r.Descricao = Txt1->Texto();
  r.Local = qint16(local);
  r.Estado = EstadoActivo;
  return true;
}

// In the altering mode the record is read once more before anything is written; existente serves
// only for that test, as the new contents come entirely from lerCampos.
void FichaImovel::Botao2_Click() {
  qint32 n = 0;
  if (tipo_ == Tipo::Alterar) {
    n = registo_;
    RegImovel existente;
    QString erro;
    // Nothing to rewrite: no asset on show, or its record is gone.
    if (n <= 0 || !LerImovel(n, existente, &erro)) {
      if (!erro.isEmpty()) plat::MsgBox(erro, plat::vbCritical);
      return;
    }
  }
  comum::CursorEspera();
  // Disabled before the write so that a second click cannot append the same asset twice. Every
  // failure below enables it again.
  Botao2->setEnabled(false);
  RegImovel r;
  // The cursor needs no reset on this path, since lerCampos restores it before its message.
  if (!lerCampos(r)) {
    Botao2->setEnabled(true);
    return;
  }
  QString erro;
  // Appending reports success by a number above 0, rewriting by a bool; both are reduced to one
  // flag.
  const bool gravado = tipo_ == Tipo::Novo ? AcrescentarImovel(r, &erro) > 0 : RegravarImovel(n, r, &erro);
  comum::CursorNormal();
  if (!gravado) {
    Botao2->setEnabled(true);
    if (!erro.isEmpty()) plat::MsgBox(erro, plat::vbCritical);
    return;
  }
  // The button stays disabled after a success. On a new-asset card Botao3_Click enables it for the
  // next one.
  Botao2->setCaption(QStringLiteral("Gravado"));
}

// Location, date, quantity, price and life carry over, which suits entering several similar assets
// in a row.
void FichaImovel::Botao3_Click() {
  Txt1->setTexto(QString());
  Txt4->setTexto(plat::Format(0, QStringLiteral("0.00")));
  Botao2->setEnabled(true);
  Botao2->setCaption(kGravar);
}

void FichaImovel::Botao1_Click() {
  const bool alterar = tipo_ == Tipo::Alterar;
  // A new-asset card refreshes the list only if the list opened it; an altering card does so
  // regardless, and also enables the list window again. With no IMB11 open, the card just closes.
  if (alterar || Retorno == 1.0f) {
    if (QWidget* lista = ctl::JanelaAberta(QStringLiteral("IMB11"))) {
      if (auto* a = lista->findChild<plat::RotuloOculto*>(QStringLiteral("Actualizar"))) a->setCaption(QStringLiteral("1"));
      if (alterar) lista->setEnabled(true);
    }
  }
  close();
}

// ---- openers ----

QWidget* AbrirIMB12(float retorno) {
  return ctl::AbrirJanela(
      QStringLiteral("IMB12"), [] { return static_cast<QWidget*>(new FichaImovel(FichaImovel::Tipo::Novo)); },
      [retorno](QWidget& j) {
        if (auto* f = qobject_cast<FichaImovel*>(&j)) f->Retorno = retorno;
      });
}

QWidget* AbrirIMB13(const QString& nreg) {
  return ctl::AbrirJanela(
      QStringLiteral("IMB13"), [] { return static_cast<QWidget*>(new FichaImovel(FichaImovel::Tipo::Alterar)); },
      [nreg](QWidget& j) {
        // Setting the caption is what loads the asset, through NReg_Change, so it must follow
        // construction, where NReg is created and connected.
        if (auto* f = qobject_cast<FichaImovel*>(&j); f && f->NReg) f->NReg->setCaption(nreg);
      });
}

}  // namespace imobilizado
