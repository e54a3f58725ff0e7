#include "printing/impressora.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <optional>
#include <utility>

#include "common/gerirficheiros.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "printing/alvoimpressora.h"
#include "printing/entregaimpressao.h"
#include "printing/renderizador.h"
#include "printing/spool.h"
#include "platform/definicoes.h"
#include "platform/programfolder.h"
#include "platform/errosistema.h"

namespace impressao {

namespace {

FonteImpressoras& fonte() {
  static FonteImpressoras f;
  return f;
}

std::function<bool()>& responde() {
  static std::function<bool()> r;
  return r;
}

int& orientacao() {
  static int o = 1;
  return o;
}

int& copias() {
  static int c = 1;
  return c;
}

}  // namespace

QString ImpressoraActual() { return plat::definicao(QStringLiteral("Impressao/Impressora")).toString(); }

QString DefinirImpressoraActual(const QString& nome) {
  return plat::gravarDefinicao(QStringLiteral("Impressao/Impressora"), nome);
}

QString PastaPDF() {
  const QString p = plat::definicao(QStringLiteral("Impressao/PastaPDF")).toString();
  return p.isEmpty() ? plat::desktopFolder() : p;
}

QString DefinirPastaPDF(const QString& pasta) { return plat::gravarDefinicao(QStringLiteral("Impressao/PastaPDF"), pasta); }

int ResolucaoImpressao() {
  const int d = plat::definicao(QStringLiteral("Impressao/Resolucao"), 300).toInt();
  return d >= 72 && d <= 1200 ? d : 300;
}

QString DefinirResolucaoImpressao(int dpi) { return plat::gravarDefinicao(QStringLiteral("Impressao/Resolucao"), dpi); }

void DefinirFonteImpressoras(const FonteImpressoras& f) { fonte() = f; }

void DefinirServidorResponde(const std::function<bool()>& r) { responde() = r; }

namespace {

// The printers as the print system lists them, asked only once its server was seen to
// answer (or to be down, when its calls fail at once); while it is silent, the list it
// last gave.
struct Sistema {
  RespostaServidor resposta = RespostaServidor::Responde;
  QStringList instaladas;
  bool atende() const { return resposta == RespostaServidor::Responde || resposta == RespostaServidor::Desligado; }
};

QStringList& ultimasInstaladas() {
  static QStringList l;
  return l;
}

// The start's choice of printer waits for a server that answered: one silent or not yet
// running at the start is asked again by the first print, dialog or paper that finds it up.
bool& escolhaPendente() {
  static bool p = false;
  return p;
}

// The start's choice on what the print system lists: the program's printer stays when it is
// still installed, otherwise the system's default becomes current and is stored.
QString escolherImpressora(const QStringList& instaladas) {
  const QString actual = ImpressoraActual();
  if (!actual.isEmpty() && instaladas.contains(actual, Qt::CaseSensitive)) return actual;
  const QString sistema = fonte().predefinida ? fonte().predefinida() : QPrinterInfo::defaultPrinterName();
  for (const QString& nome : instaladas) {
    if (!sistema.isEmpty() && nome == sistema) {
      const QString erro = DefinirImpressoraActual(nome);
      if (!erro.isEmpty())
        plat::MsgBox(QStringLiteral("Não foi possível gravar a impressora escolhida em\n%1").arg(erro),
                     plat::vbCritical);
      return nome;
    }
  }
  return actual;
}

Sistema consultarSistema(EsperaConsulta espera = EsperaConsulta::Simples) {
  if (fonte().instaladas) return {RespostaServidor::Responde, fonte().instaladas()};
  Sistema s{ConsultarServidorImpressao(espera), ultimasInstaladas()};
  if (s.atende()) s.instaladas = ultimasInstaladas() = QPrinterInfo::availablePrinterNames();
  if (s.resposta == RespostaServidor::Responde && std::exchange(escolhaPendente(), false))
    escolherImpressora(s.instaladas);
  return s;
}

}  // namespace

QStringList ImpressorasInstaladas(RespostaServidor* resposta) {
  const Sistema s = consultarSistema();
  if (resposta) *resposta = s.resposta;
  return s.instaladas;
}

QString FixarImpressoraActual() {
  // The settings file shows from the first start where PDF listings go.
  if (!plat::temDefinicao(QStringLiteral("Impressao/PastaPDF"))) {
    const QString erro = plat::gravarDefinicao(QStringLiteral("Impressao/PastaPDF"), PastaPDF());
    if (!erro.isEmpty())
      plat::MsgBox(QStringLiteral("Não foi possível gravar as definições de impressão em\n%1").arg(erro),
                   plat::vbCritical);
  }
  escolhaPendente() = false;
  const Sistema s = consultarSistema();
  // A silent server is not waited for: the printer of the settings stays, and the choice is
  // made once the server answers. So too with no server yet: it lists nothing then.
  escolhaPendente() = s.resposta != RespostaServidor::Responde;
  if (!s.atende()) return ImpressoraActual();
  return escolherImpressora(s.instaladas);
}

int OrientacaoImpressora() { return orientacao(); }

void DefinirOrientacaoImpressora(int o) {
  if (o == 1 || o == 2) orientacao() = o;
}

int CopiasImpressora() { return copias(); }

void DefinirCopiasImpressora(int c) {
  if (c >= 1 && c <= 999) copias() = c;
}

static QPageSize papelActual(const Sistema& sistema) {
  const QString nome = ImpressoraActual();
  if (!fonte().instaladas && sistema.atende() && !nome.isEmpty() && sistema.instaladas.contains(nome, Qt::CaseSensitive)) {
    const QPageSize s = QPrinterInfo::printerInfo(nome).defaultPageSize();
    if (s.isValid()) return s;
  }
  return QPageSize(QPageSize::A4);
}

QSizeF PapelImpressoraCm() {
  const QSizeF mm = papelActual(consultarSistema()).size(QPageSize::Millimeter);
  const QSizeF cm(mm.width() / 10.0, mm.height() / 10.0);
  return orientacao() == 2 ? cm.transposed() : cm;
}

QString NomeFicheiroDeTitulo(const QString& titulo) {
  QString nome;
  for (const QChar c : titulo) {
    const bool separador = c == u'/' || c == u'\\';
    nome += (separador || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
                ? QChar(u' ')
                : c;
  }
  nome = nome.simplified();
  while (nome.startsWith(u'.')) nome = nome.mid(1).trimmed();
  nome.truncate(80);
  nome = nome.trimmed();
  return nome.isEmpty() ? QStringLiteral("Listagem") : nome;
}

namespace {

// The printer a print goes to: the current one when installed. A printer a test lists is
// printed to only when the test stands in for the print system's hand-over; otherwise
// its prints go to PDF files, as with no printer.
// With the print server silent, there is none.
QString impressoraDeDestino(const Sistema& sistema) {
  const QString nome = ImpressoraActual();
  if (!sistema.atende() || nome.isEmpty() || !sistema.instaladas.contains(nome, Qt::CaseSensitive)) return {};
  if (fonte().instaladas && !EntregaSubstituida()) return {};
  return nome;
}

std::unique_ptr<QPrinter> criarImpressora(const QString& titulo, const QString& destino, const Sistema& sistema) {
  std::unique_ptr<QPrinter> p;
  {
    // Even a PDF printer asks the print system for its default printer when it is made.
    std::optional<SemServidorImpressao> semServidor;
    if (!sistema.atende()) semServidor.emplace();
    p = std::make_unique<QPrinter>(QPrinter::HighResolution);
  }
  if (!destino.isEmpty() && !fonte().instaladas) {
    p->setPrinterName(destino);
  } else {
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setPageSize(papelActual(sistema));
    // Printable area as on a usual office printer.
    p->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
  }
  if (destino.isEmpty()) {
    const QString pasta = PastaPDF();
    QDir().mkpath(pasta);
    const QString base = pasta + u'/' + NomeFicheiroDeTitulo(titulo) + u' ' +
                         plat::now().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString nomePdf = base + QStringLiteral(".pdf");
    for (int i = 2; QFileInfo::exists(nomePdf) && i < 10000; ++i)
      nomePdf = base + QStringLiteral("-%1.pdf").arg(i);
    p->setOutputFileName(nomePdf);
  }
  p->setResolution(ResolucaoImpressao());
  p->setPageOrientation(orientacao() == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  p->setCopyCount(copias());
  return p;
}

}  // namespace

std::unique_ptr<QPrinter> CriarImpressoraActual(const QString& titulo) {
  const Sistema s = consultarSistema();
  return criarImpressora(titulo, impressoraDeDestino(s), s);
}

namespace {

// With printers listed the print system answered; with none, its server's answer says.
bool servidorResponde(const Sistema& sistema) {
  if (responde()) return responde()();
  if (fonte().instaladas) return true;
  return !sistema.instaladas.isEmpty() || sistema.resposta == RespostaServidor::Responde;
}

// Why a file cannot be written, as the system says it.
QString razaoEscrita(const QString& ficheiro) {
  const bool existia = QFile::exists(ficheiro);
  QFile f(ficheiro);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return plat::razaoFicheiro(f);
  f.close();
  if (!existia) QFile::remove(ficheiro);
  return QStringLiteral("a escrita não terminou");
}

}  // namespace

void ImprimirSpoolImpressoraActual(const QString& spool, qint16 dePagina, qint16 atePagina,
                                   const QString& titulo) {
  std::unique_ptr<QPrinter> impressora;
  QStringList escritos;
  QString falhado;
  const Sistema sistema = consultarSistema(EsperaConsulta::Impressao);
  if (sistema.resposta == RespostaServidor::Parada) {
    // Given up as a print stopped by Esc is: nothing printed, nothing said.
    FecharSpoolEscrita();
    const QString caminho = plat::resolvePath(spool);
    if (!SpoolRetido(caminho)) comum::ApagarFicheiroTemp(caminho);
    return;
  }
  const QString destino = impressoraDeDestino(sistema);
  QString naoImpresso;  // why a print to the printer printed nothing
  try {
    const QString nome = titulo.isEmpty() ? TituloSpool(spool) : titulo;
    impressora = criarImpressora(nome, destino, sistema);
    impressora->setDocName(nome);
    AlvoImpressora alvo(*impressora, destino);
    if (!ImprimirSpool(alvo, dePagina, atePagina, spool, 0)) return;  // stopped: nothing to tell
    if (alvo.paraImpressora()) {
      naoImpresso = alvo.entregar();
      if (naoImpresso.isEmpty()) return;
    } else {
      if (impressora->outputFormat() != QPrinter::PdfFormat) return;
      escritos = alvo.ficheiros();
      if (alvo.falhou()) falhado = impressora->outputFileName();
    }
  } catch (...) {
    return;
  }
  if (!naoImpresso.isEmpty()) {
    plat::MsgBox(QStringLiteral("Não foi possível imprimir a listagem na impressora %1:\n%2").arg(destino, naoImpresso),
                 plat::vbCritical);
    return;
  }
  QStringList bons;
  for (const QString& f : escritos) {
    if (PdfCompleto(f)) bons << f;
    else if (falhado.isEmpty()) falhado = f;
  }
  if (!falhado.isEmpty()) {
    plat::MsgBox(QStringLiteral("Não foi possível gravar a listagem em\n%1\n%2")
                     .arg(QDir::toNativeSeparators(falhado), razaoEscrita(falhado)),
                 plat::vbCritical);
  } else if (!bons.isEmpty()) {
    QStringList nomes;
    for (const QString& f : bons) nomes << QDir::toNativeSeparators(f);
    if (!sistema.atende()) {
      const QString actual = ImpressoraActual();
      plat::MsgBox(QStringLiteral("Não foi possível imprimir%1: o servidor de impressão não responde.\n"
                                  "A listagem foi gravada em PDF em\n%2")
                       .arg(actual.isEmpty() ? QString() : QStringLiteral(" na impressora %1").arg(actual),
                            nomes.join(u'\n')),
                   plat::vbExclamation);
    } else if (servidorResponde(sistema)) {
      // Printers listed, none of them current: not "no printer". A printer a test lists
      // without standing in for the hand-over is no printer.
      const QString actual = ImpressoraActual();
      const bool listadas = !sistema.instaladas.isEmpty() && !(fonte().instaladas && !EntregaSubstituida());
      const QString porque = !listadas         ? QStringLiteral("Não há impressora instalada")
                             : actual.isEmpty() ? QStringLiteral("Não há impressora escolhida")
                                                : QStringLiteral("A impressora %1 não está instalada").arg(actual);
      plat::MsgBox(QStringLiteral("%1: a listagem foi gravada em PDF em\n%2").arg(porque, nomes.join(u'\n')),
                   plat::vbInformation);
    } else {
      const QString actual = ImpressoraActual();
      plat::MsgBox(QStringLiteral("Não foi possível contactar o servidor de impressão%1: a listagem foi gravada em "
                                  "PDF em\n%2")
                       .arg(actual.isEmpty() ? QString() : QStringLiteral(" da impressora %1").arg(actual),
                            nomes.join(u'\n')),
                   plat::vbExclamation);
    }
  }
}

}  // namespace impressao
