/*
 * Edits one of two small tables, the document designations with their next numbers or the payment
 * methods, which occupy different records of the same file. The constructor lays out a fixed
 * number of rows and fills them from the file; saving checks the numbers, then puts the rows back.
 * A save reads the whole file, replaces only its own table's records in memory and rewrites
 * everything, so the records of the other table pass through unchanged. The read and write
 * functions return an error text, empty on success.
 */
#include "terceiros/trc41.h"

#include <QFile>
#include <QLabel>

#include <cmath>

#include "janelas/janelas.h"
#include "common/teclas.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "platform/format.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"
#include "platform/ui.h"
#include "platform/errosistema.h"

namespace terceiros {

namespace {

constexpr int kLargura = 4575;
constexpr int kAltura = 5910;
constexpr int kPasso = 360;  // rows, twips apart

QString nomeFicheiro() { return QString::fromLatin1(kFicheiroDocumentos); }

QString falhaLeitura(const QString& razao) {
  return plat::readFailureText(nomeFicheiro(), razao);
}

// The whole file; empty when it is missing. False, with the message, when it cannot be read.
bool lerFicheiro(QByteArray* dados, QString* erro) {
  dados->clear();
  QFile f(plat::resolvePath(nomeFicheiro()));
  // A missing file counts as an empty one, not as an error: the table opens with default rows and
  // a save starts from no data.
  if (!f.exists()) return true;
  if (!f.open(QIODevice::ReadOnly)) {
    *erro = falhaLeitura(plat::razaoFicheiro(f));
    return false;
  }
  *dados = f.readAll();
  // readAll returns whatever it obtained without signalling a failure, so the error state is
  // checked before the bytes are accepted as the whole file.
  if (f.error() != QFileDevice::NoError) {
    *erro = falhaLeitura(plat::razaoFicheiro(f));
    return false;
  }
  return true;
}

}  // namespace

// Record numbers count from 1. The designations begin at the first record and the payment methods
// at their own constant.
int PrimeiroRegistoTabela(TabelaDocumentos tabela) {
  return tabela == TabelaDocumentos::ModosPagamento ? kPrimeiroModoPagamento : 1;
}

QString LerTabelaDocumentos(TabelaDocumentos tabela, LinhasDocumentos* linhas) {
  // Filled first, so that a failed read or a short file leaves default records in the rows it does
  // not reach.
  linhas->fill(RegRecDocs{});
  QByteArray dados;
  QString erro;
  if (!lerFicheiro(&dados, &erro)) return erro;
  const int comprimento = kRegRecDocs.length();
  const qint64 inteiros = dados.size() / comprimento;  // a torn tail is no record
  const int primeiro = PrimeiroRegistoTabela(tabela);
  for (int i = 0; i < kLinhasTabelaDocumentos; ++i) {
    const qint64 n = primeiro + i;
    // Record n begins at byte (n - 1) * comprimento, so record 1 is at 0. Rows past the last whole
    // record keep their defaults.
    if (n <= inteiros) (*linhas)[size_t(i)] = kRegRecDocs.decode(dados.constData() + (n - 1) * comprimento);
  }
  return {};
}

// Turns the typed text into a 16-bit number, or nothing when it is not a finite number in range.
// Rounding comes before the range test: 32767.4 becomes 32767 and is accepted, 32767.6 becomes
// 32768 and is refused. Testing before the cast keeps an oversized value from reaching it.
std::optional<qint16> NumeroSeguinte(const QString& texto) {
  bool ok = false;
  const double v = plat::parseNumber(texto, &ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  const double inteiro = plat::roundHalfEven(v);
  if (inteiro < -32768 || inteiro > 32767) return std::nullopt;
  return qint16(inteiro);
}

QString GravarTabelaDocumentos(TabelaDocumentos tabela, const LinhasDocumentos& linhas) {
  QByteArray dados;
  QString erro;
  // Nothing is written over a file that could not be read: its other records would be lost.
  if (!lerFicheiro(&dados, &erro)) return erro;
  const int comprimento = kRegRecDocs.length();
  const int primeiro = PrimeiroRegistoTabela(tabela);
  // The byte just after this table's last record, the least the file must hold for the loop below
  // to stay inside the buffer.
  const qint64 fim = qint64(primeiro - 1 + kLinhasTabelaDocumentos) * comprimento;
  if (dados.size() < fim) {
    // As a record write past the end: a torn tail and the gap become zero records.
    dados.truncate(dados.size() - dados.size() % comprimento);
    // The size is read after the cut, so the zeros start on a record boundary. With records of 10
    // bytes, a file of 25 is cut to 20 and filled from there up to fim.
    dados.append(QByteArray(fim - dados.size(), '\0'));
  }
  for (int i = 0; i < kLinhasTabelaDocumentos; ++i) {
    RegRecDocs r = linhas[size_t(i)];
    // Payment methods have no number field on screen, so 0 is stored whatever the caller left in
    // the record.
    if (tabela == TabelaDocumentos::ModosPagamento) r.Numero = 0;
    // Encodes into the buffer only; the file is not touched until every row is in place.
    kRegRecDocs.encode(r, dados.data() + qint64(primeiro - 1 + i) * comprimento);
  }
  if (!plat::rewriteFile(nomeFicheiro(), dados, &erro)) return plat::writeFailureText(nomeFicheiro(), erro);
  return {};
}

JanelaTabelaDocumentos::JanelaTabelaDocumentos(TabelaDocumentos tabela, QWidget* parent)
    : QWidget(parent), tabela_(tabela) {
  using namespace janelas;
  // Decides the whole layout: the designations get a third column for the next number, and the
  // payment methods use that room for a wider text.
  const bool documentos = tabela == TabelaDocumentos::Designacoes;
  PrepararJanela(*this, documentos ? QStringLiteral("Trc41") : QStringLiteral("Trc43"), kLargura, kAltura);
  const QString titulo =
      documentos ? QStringLiteral("Definir Documentos") : QStringLiteral("Definir Modos de Pagamento");
  setWindowTitle(titulo);
  comum::CursorEspera();

  Nimbreluro2 = Titulo(this, QStringLiteral("Nimbreluro2"), titulo, 60, 60, 4455, 495, 11, kFundoJanela);
  Nimbreluro1 = Painel(this, QStringLiteral("Nimbreluro1"), QString(), 60, 615, 4455, 4125);
  const int larguraDesignacao = documentos ? 2415 : 3495;
  Label1[0] = Rotulo(Nimbreluro1, QStringLiteral("Label1(0)"), QStringLiteral("N.Ord."), 120, 150, 555, 255, kAzul,
                     true);
  Label1[1] = Rotulo(Nimbreluro1, QStringLiteral("Label1(1)"),
                     documentos ? QStringLiteral("Designação do Documento") : QStringLiteral("Designação"), 735,
                     150, larguraDesignacao, 255, kAzul, true);
  if (documentos)
    Label1[2] = Rotulo(Nimbreluro1, QStringLiteral("Label1(2)"), QStringLiteral("Próx. Nº"), 3210, 150, 975, 255,
                       kAzul, true);
  for (QLabel* l : Label1)
    if (l) l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

  for (int i = 0; i < kLinhasTabelaDocumentos; ++i) {
    // Rows are 360 apart and 315 high, which leaves 45 between them: the third row, i = 2, starts
    // at 1170.
    const int top = 450 + i * kPasso;
    ctl::Nimbreluro* n = Painel(Nimbreluro1, QStringLiteral("Nimbreluro4(%1)").arg(i),
                                plat::Format(double(i + 1), QStringLiteral("00")), 120, top, 555, 315,
                                kFundoJanela);
    n->Font()->setSize(8);
    Nimbreluro4[size_t(i)] = n;
    ctl::Txt* t = CaixaTexto(Nimbreluro1, QStringLiteral("Txt1(%1)").arg(i), 735, top, larguraDesignacao, 315, false);
    t->setAlinhamento(ctl::kAlinhaEsquerda);
    Txt1[size_t(i)] = t;
    // For payment methods the row ends here and its Txt3 entry gets no control; the code that uses
    // Txt3 tests for that.
    if (!documentos) continue;
    ctl::Txt* num = CaixaTexto(Nimbreluro1, QStringLiteral("Txt3(%1)").arg(i), 3210, top, 975, 315, false);
    num->setAlinhamento(ctl::kAlinhaCentro);
    Txt3[size_t(i)] = num;
    connect(num, &ctl::Controlo::KeyPress, this, [this, i](qint16& k) { Txt3_KeyPress(i, k); });
  }

  Nimbreluro3 = Painel(this, QStringLiteral("Nimbreluro3"), QString(), 60, 4800, 4455, 1050);
  Botao2 = BotaoSimples(Nimbreluro3, QStringLiteral("Botao2"), QStringLiteral("Gravar"), 712, 277, 1455, 495);
  Botao1 = BotaoSimples(Nimbreluro3, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 2287, 277, 1455, 495);
  connect(Botao2, &ctl::Controlo::Click, this, [this] { Botao2_Click(); });
  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });

  LinhasDocumentos linhas;
  const QString erro = LerTabelaDocumentos(tabela_, &linhas);
  for (int i = 0; i < kLinhasTabelaDocumentos; ++i) {
    Txt1[size_t(i)]->setTexto(linhas[size_t(i)].Designacao);
    if (Txt3[size_t(i)]) Txt3[size_t(i)]->setTexto(QString::number(linhas[size_t(i)].Numero));
  }
  comum::CursorNormal();
  if (!erro.isEmpty()) {
    // The rows stay empty; a save would fail on the same read and write nothing.
    plat::MsgBox(erro, plat::vbCritical);
  }
}

void JanelaTabelaDocumentos::Txt3_KeyPress(int indice, qint16& keyAscii) {
  if (indice < 0 || indice >= kLinhasTabelaDocumentos) return;
  // The key is passed by reference, so the filter can change what the field receives.
  comum::FiltrarTeclaNumero(keyAscii);
}

void JanelaTabelaDocumentos::Botao2_Click() {
  if (!Botao2->isEnabled()) return;
  LinhasDocumentos linhas;
  for (int i = 0; i < kLinhasTabelaDocumentos; ++i) {
    linhas[size_t(i)].Designacao = Txt1[size_t(i)]->Texto();
    ctl::Txt* num = Txt3[size_t(i)];
    if (!num) continue;
    // Every row is checked before anything is written.
    const std::optional<qint16> n = NumeroSeguinte(num->Texto());
    // The first bad number stops the save: the message names the row by its caption, the focus
    // goes to the field, and the file is left as it was.
    if (!n) {
      plat::MsgBox(QStringLiteral("Linha %1: o próximo número deve ser um número inteiro de -32768 a 32767.")
                       .arg(Nimbreluro4[size_t(i)]->Caption()),
                   plat::vbExclamation);
      num->SetFocus();
      comum::FocarTexto(*num);
      return;
    }
    linhas[size_t(i)].Numero = *n;
  }
  comum::CursorEspera();
  // Disabled for the length of the write; the test at the top of this method then turns away
  // another click.
  Botao2->setEnabled(false);
  const QString erro = GravarTabelaDocumentos(tabela_, linhas);
  comum::CursorNormal();
  if (!erro.isEmpty()) {
    // Nothing is claimed saved: the button comes back for another try.
    plat::MsgBox(erro, plat::vbCritical);
    Botao2->setEnabled(true);
    return;
  }
  // On success the button stays disabled and its new caption tells the user that the rows are
  // stored.
  Botao2->setCaption(QStringLiteral("Gravado"));
}

void JanelaTabelaDocumentos::Botao1_Click() {
  hide();
  close();
}

}  // namespace terceiros
