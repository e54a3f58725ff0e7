/*
 * Finds a document header by record number or by document number, shows it and annuls it on
 * request. Label8 is the state the handlers share: mostrar writes the record number there and
 * enables Botao2, while a lookup that fails leaves "0" and a disabled button. Botao2_Click goes on
 * only if Label8 and Nreg hold the same text, so a number typed after the lookup cannot be
 * annulled without being shown first. The change itself is made by AnularDocumento, whose result
 * decides the message and whether the fields are cleared.
 */
#include "documents/rec61.h"

#include <QLabel>
#include <QPointer>
#include <QtEndian>

#include <limits>
#include <vector>

#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "documents/ficheiros/anulacaodocumento.h"
#include "documents/ficheiros/documentos.h"
#include "documents/ficheiros/documentosficheiros.h"
#include "janelas/janelas.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/hiddenlabel.h"
#include "platform/recordfile.h"
#include "platform/recordscan.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "terceiros/ficheiros/entidades.h"
#include "terceiros/ficheiros/gravarentidade.h"

namespace documentos {

namespace {

const QString kInvalido = QStringLiteral("Registo inválido, consulte a\r\nrelação de documentos emitidos..");
const QString kJaAnulado = QStringLiteral("O registo já foi anulado.");
const QString kNaoEncontrado =
    QStringLiteral("Documento não encontrado, consulte a relação de documentos emitidos.");
const QString kAnulado = QStringLiteral("Registo Anulado");
const QString kValor = QStringLiteral("0.00");

// A stored date as "dd-mm-yyyy"; a text that is no date as it stands.
QString dataDoc(const QString& data) {
  if (const auto s = plat::dateTextSerial(data)) return plat::dateText(*s);
  return data;
}

// Blanks removed at both ends, and nothing else.
QString semBrancos(QString t) {
  // Only the space character counts, whereas QString::trimmed would also take tabs and line ends.
  // For "  12 " a stops at 2 and b at 4, giving "12"; a text of blanks alone gives an empty one.
  qsizetype a = 0, b = t.size();
  while (a < b && t[a] == u' ') ++a;
  while (b > a && t[b - 1] == u' ') --b;
  return t.mid(a, b - a);
}

// The headers, in file order, whose number matches `numero`: their record numbers and
// whether each is valid, up to the first valid one. Empty text on success.
struct Coincidencia {
  qint32 registo;
  bool valido;
};
// A valid entry can only be the last of achados, and NDoc_KeyPress relies on that when it looks at
// back(). With matches at records 4 (annulled), 9 (valid) and 12, the result is 4 and 9.
QString ProcurarNumeroDoc(const QString& numero, std::vector<Coincidencia>& achados) {
  achados.clear();
  const QString f = QString::fromLatin1(kFicheiroCabecalhosDoc);
  if (const QString r = terceiros::RazaoIlegivel(f); !r.isEmpty()) return terceiros::TextoFalhaLeitura(f, r);
  const plat::RecordView v(f, kRegRecCab.length());
  // A file that isn't open counts as one without matches, not as an error.
  if (!v.isOpen()) return {};
  constexpr int kNdoc = plat::offsetOf(kRegRecCab, "Ndoc"), kNdocLargura = plat::widthOf(kRegRecCab, "Ndoc"),
                kSit = plat::offsetOf(kRegRecCab, "Sit");
  const bool lido = v.forEach([&](qint64 n, const char* p) {
    // Record numbers are kept as qint32, so the walk ends before one that would not fit.
    if (n > std::numeric_limits<qint32>::max()) return false;
    // The numbers are compared as text: "7" does not match a stored "007".
    if (semBrancos(plat::cp1252::decode(p + kNdoc, kNdocLargura)) != numero) return true;
    // The status is a float compared exactly; whatever differs from kDocumentoValido is treated as
    // annulled.
    const bool valido = qFromLittleEndian<float>(p + kSit) == kDocumentoValido;
    achados.push_back({qint32(n), valido});
    return !valido;
  });
  if (!lido) return terceiros::TextoFalhaLeitura(f, QStringLiteral("leitura interrompida"));
  return {};
}

}  // namespace

Rec61::Rec61(QWidget* parent) : QWidget(parent) {
  janelas::PrepararJanela(*this, QStringLiteral("Rec61"), 5535, 3975);
  setWindowTitle(QStringLiteral("Anular um Documento"));
  criarControlos();
  // LimparQd leaves Label8 and Botao2 alone, so the two lines after it complete the "nothing on
  // show" state.
  LimparQd();
  Label8->setCaption(QStringLiteral("0"));
  Botao2->setEnabled(false);
  Nreg->SetFocus();
}

void Rec61::criarControlos() {
  using namespace janelas;
  Nimbreluro1 = Titulo(this, QStringLiteral("Nimbreluro1"), QStringLiteral("Anular um Documento"), 120, 120, 5295, 615,
                       14.25, kFundoPainel, false);
  BtImg1 = BotaoImagem(Nimbreluro1, QStringLiteral("BtImg1"), QStringLiteral("Ajuda"), 4500, 120, 735, 375);

  const struct {
    const char* nome;
    const char* texto;
  } rotulos[] = {{"Label1", "Nº Registo......:"},  {"Label2", "Data................:"},
                 {"Label3", "Entidade.........:"}, {"Label4", "Documento.....:"},
                 {"Label5", "Nº Doc...........:"}, {"Label6", "Valor...............:"}};
  int y = 900;
  // The step of 390 matches the boxes placed one by one below (900, 1290, 1680 up to 2850); each
  // label sits 30 twips lower than its box. Moving a row means changing both.
  for (const auto& r : rotulos) {
    Rotulo(this, QString::fromLatin1(r.nome), QString::fromUtf8(r.texto), 240, y + 30, 1380, 255);
    y += 390;
  }
  Nreg = CaixaTexto(this, QStringLiteral("Nreg"), 1680, 900, 1215, 315, true);
  Nreg->setAlinhamento(2);
  Nreg->setValNum(true);
  Nreg->setFormatarNum(QStringLiteral("0"));
  Nreg->setAplicarFoco(true);
  QLabel* dica = Rotulo(this, QStringLiteral("Label7"),
                        QStringLiteral("Indique o nº do registo a anular e digite a tecla [Enter]."), 3000, 840, 2415, 435);
  dica->setWordWrap(true);
  dica->setGeometry(plat::twipsRect(3000, 840, 2415, 435));

  const auto painel = [this](const char* nome, int top, int width, int alinhamento) {
    ctl::Nimbreluro* n = janelas::Painel(this, QString::fromLatin1(nome), QString(), 1680, top, width, 315, 0x00FFFFFF);
    n->Font()->setSize(8);
    n->Font()->setBold(false);
    n->setAlignment(alinhamento);
    return n;
  };
  Data = painel("Data", 1290, 1215, ctl::kAlinhaCentro);
  Entidade = painel("Entidade", 1680, 3615, ctl::kAlinhaEsquerda);
  Doc = painel("Doc", 2070, 3615, ctl::kAlinhaEsquerda);
  NDoc = CaixaTexto(this, QStringLiteral("NDoc"), 1680, 2460, 1215, 315, false);
  NDoc->setAplicarFoco(true);
  Valor = painel("Valor", 2850, 1500, ctl::kAlinhaCentro);

  Label8 = new plat::RotuloOculto(QStringLiteral("Label8"), QStringLiteral("0"), this);
  Botao2 = BotaoImagem(this, QStringLiteral("Botao2"), QStringLiteral("Anular"), 2280, 3300, 1455, 495);
  Botao1 = BotaoImagem(this, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 3840, 3300, 1455, 495);

  connect(Nreg, &ctl::Controlo::KeyPress, this, [this](qint16& k) { Nreg_KeyPress(k); });
  connect(NDoc, &ctl::Controlo::KeyPress, this, [this](qint16& k) { NDoc_KeyPress(k); });
  connect(Botao2, &ctl::Controlo::Click, this, [this] { Botao2_Click(); });
  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
  connect(BtImg1, &ctl::Controlo::Click, this, [this] { BtImg1_Click(); });
}

// Clears the fields but not the shared state: a caller that drops the document must also set
// Label8 to "0" and disable Botao2. The date goes back to today, not to blank.
void Rec61::LimparQd() {
  Nreg->setTexto(QString());
  NDoc->setTexto(QString());
  Data->setCaption(plat::today().toString(QStringLiteral("dd-MM-yyyy")));
  Entidade->setCaption(QString());
  Doc->setCaption(QString());
  Valor->setCaption(plat::Format(0, kValor));
}

namespace {

// Shows header n (valid) in the window's fields.
void mostrar(Rec61& w, qint32 n, const RegRecCab& cab) {
  // Label8 and Nreg get the same text because Botao2_Click compares them. A typed "0012" is thus
  // rewritten as "12".
  const QString numero = QString::number(n);
  w.Label8->setCaption(numero);
  w.Nreg->setTexto(numero);
  w.Data->setCaption(dataDoc(cab.Data));
  w.Entidade->setCaption(cab.Nome);
  w.Doc->setCaption(terceiros::DesignacaoDe(terceiros::LerDesignacoes(), cab.Doc));
  w.NDoc->setTexto(cab.Ndoc);
  w.Valor->setCaption(plat::Format(cab.Total, kValor));
  // The button is enabled first, since a disabled widget does not take the focus.
  w.Botao2->setEnabled(true);
  w.Botao2->SetFocus();
}

}  // namespace

void Rec61::Nreg_KeyPress(qint16& keyAscii) {
  if (keyAscii != 13) return;
  comum::CursorEspera();
  qint32 total = 0;
  QString erro = ContarCabecalhosDoc(total);
  bool ok = false;
  // Parsed in 64 bits so that an entry such as 3000000000 fails the comparison with total instead
  // of wrapping when narrowed to qint32. A text that is no number leaves ok false.
  const qint64 n = Nreg->Texto().trimmed().toLongLong(&ok);
  RegRecCab cab;
  const bool existe = erro.isEmpty() && ok && n > 0 && n <= total;
  if (existe) erro = LerCabecalhoDoc(qint32(n), cab);
  comum::CursorNormal();
  // Errors are tested before existe, which is also false when the count fails; otherwise a read
  // failure would be reported as an invalid record.
  if (!erro.isEmpty()) {
    Label8->setCaption(QStringLiteral("0"));
    Botao2->setEnabled(false);
    plat::MsgBox(erro, plat::vbCritical);
    return;
  }
  if (!existe) {
    Label8->setCaption(QStringLiteral("0"));
    Botao2->setEnabled(false);
    LimparQd();
    plat::MsgBox(kInvalido, plat::vbCritical);
    return;
  }
  // Unlike the invalid case, the typed number stays in its box.
  if (!cab.valido()) {
    Label8->setCaption(QStringLiteral("0"));
    Botao2->setEnabled(false);
    plat::MsgBox(kJaAnulado, plat::vbInformation);
    return;
  }
  mostrar(*this, qint32(n), cab);
}

void Rec61::NDoc_KeyPress(qint16& keyAscii) {
  if (keyAscii != 13) return;
  comum::CursorEspera();
  // The state is reset before the search, so each way out other than mostrar leaves nothing to
  // annul.
  Label8->setCaption(QStringLiteral("0"));
  Botao2->setEnabled(false);
  std::vector<Coincidencia> achados;
  QString erro = ProcurarNumeroDoc(NDoc->Texto(), achados);
  RegRecCab cab;
  qint32 valido = 0;
  if (erro.isEmpty() && !achados.empty() && achados.back().valido) {
    valido = achados.back().registo;
    // The search keeps only record numbers and validity, so the full header is read here.
    erro = LerCabecalhoDoc(valido, cab);
  }
  comum::CursorNormal();
  // A message box runs its own event loop, in which this window may be closed and destroyed; the
  // QPointer then turns null and no member may be touched.
  const QPointer<Rec61> eu(this);
  // One message for each annulled header met before the valid one, as the search met them.
  for (const Coincidencia& c : achados) {
    if (c.valido) break;
    plat::MsgBox(kJaAnulado, plat::vbInformation);
    if (!eu) return;
  }
  if (!erro.isEmpty()) {
    plat::MsgBox(erro, plat::vbCritical);
    return;
  }
  // Validity is tested again on the header just read, as it may have changed since the search. If
  // only annulled headers matched, their messages are followed by the "not found" one.
  if (valido > 0 && cab.valido()) {
    mostrar(*this, valido, cab);
    return;
  }
  plat::MsgBox(kNaoEncontrado, plat::vbCritical);
}

void Rec61::Botao2_Click() {
  const QString mostrado = Label8->caption();
  // With record 12 on show and 15 typed in Nreg, the click does nothing.
  if (mostrado == QLatin1String("0") || mostrado != Nreg->Texto()) return;
  bool ok = false;
  const qint32 n = mostrado.toInt(&ok);
  if (!ok || n <= 0) return;
  comum::CursorEspera();
  // Re-read and annulled only while still valid: another window may have annulled it.
  const AnulacaoDocumento r = AnularDocumento(n);
  comum::CursorNormal();
  const QPointer<Rec61> eu(this);
  // Success, already annulled and nonexistent all go on to the clearing below; only the last
  // branch returns early.
  if (r.ok) {
    plat::MsgBox(kAnulado, plat::vbInformation);
  } else if (r.jaAnulado) {
    plat::MsgBox(kJaAnulado, plat::vbInformation);
  } else if (r.inexistente) {
    plat::MsgBox(kInvalido, plat::vbCritical);
  } else {
    // Not written: the document stays on show to try again.
    const QString texto =
        r.erro.isEmpty() ? plat::writeFailureText(QString::fromLatin1(kFicheiroCabecalhosDoc), QString()) : r.erro;
    plat::MsgBox(texto + QStringLiteral("\r\nO documento não foi anulado."), plat::vbCritical);
    return;
  }
  if (!eu) return;
  Label8->setCaption(QStringLiteral("0"));
  LimparQd();
  // The focus moves away before Botao2 is disabled, as Qt would otherwise choose the next widget
  // itself.
  Botao1->SetFocus();
  Botao2->setEnabled(false);
}

void Rec61::BtImg1_Click() {
  // The help service is optional; when none is set the button does nothing.
  if (janelas::Servicos().ajuda) janelas::Servicos().ajuda(QStringLiteral("ajuda\\rec61.rtf"), this);
}

void Rec61::Botao1_Click() {
  hide();
  close();
}

}  // namespace documentos
