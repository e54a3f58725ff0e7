/*
 * Turns a request for a help page into an open help window, fetching the page first when it is
 * absent. MostrarAjuda tries the page on disk, then a local archive unpacked by InstalarAjuda,
 * then a download the user must accept, after which its loop runs again to unpack what arrived.
 * The window and the progress display are reached only through the shared hooks, so
 * DefinirGanchosAjuda must run before a request can show a window.
 */
#include "app/ajudas.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

#include "app/definicoes.h"
#include "common/gerirficheiros.h"
#include "common/teclas.h"
#include "platform/programfolder.h"
#include "platform/ui.h"
#include "platform/yield.h"

namespace programa {

namespace {

// Built on first use, so hooks can be set at any point of start-up; until then abrirAjuda is empty
// and abrirPagina does nothing.
GanchosAjuda& ganchos() {
  static GanchosAjuda g;
  return g;
}

void abrirPagina(const QString& pagina, const QPointer<QWidget>& chamador) {
  const auto& abrir = ganchos().abrirAjuda;
  if (!abrir) return;
  // The caller is disabled only once the hook reports success, or the user would face a blocked
  // window with no help window to release it. The pointer is tested again because the caller may
  // be destroyed while the hook runs.
  if (abrir(plat::resolvePath(pagina), chamador.data()) && chamador) chamador->setEnabled(false);
}

}  // namespace

void DefinirGanchosAjuda(GanchosAjuda g) { ganchos() = std::move(g); }

plat::UnzipResult InstalarAjuda() {
  plat::UnzipOptions opts;
  opts.intoFolder = QString::fromLatin1(kPastaAjuda);
  return plat::unzipArchive(plat::resolvePath(QString::fromLatin1(kArquivoAjuda)),
                            plat::programFolder(), opts);
}

void MostrarAjuda(const QString& pagina, QWidget* chamador) {
  // Message boxes and the download let events run, so another click could enter here again; the
  // guard makes that nested call return at once.
  static bool running = false;
  plat::RunGuard guard(running);
  if (!guard) return;
  const QPointer<QWidget> caller(chamador);  // the caller may close while events run
  const QString arquivo = QString::fromLatin1(kArquivoAjuda);
  const QString crlf = QStringLiteral("\r\n");

  // A second pass runs only after a download brought the archive.
  for (int pass = 0; pass < 2; ++pass) {
    comum::CursorEspera();
    if (comum::FicheiroExiste(pagina)) {
      abrirPagina(pagina, caller);
      comum::CursorNormal();
      return;
    }
    if (comum::FicheiroExiste(arquivo)) {
      comum::CursorEspera();
      const plat::UnzipResult r = InstalarAjuda();
      if (!r.ok) {
        // The archive stays for the user to look at or replace.
        comum::CursorNormal();
        plat::MsgBox(QStringLiteral("Não foi possível instalar os ficheiros de ajuda.") + crlf +
                         r.error,
                     plat::vbExclamation);
        return;
      }
      abrirPagina(pagina, caller);
      comum::CursorNormal();
      const QString deixados = plat::skippedText(r);
      plat::MsgBox(QStringLiteral("Foram instalados ficheiros de ajuda..") + (deixados.isEmpty() ? QString() : crlf + deixados),
                   plat::vbInformation);
      QFile::remove(plat::resolvePath(arquivo));
      comum::CursorNormal();
      return;
    }
    // The archive was there when the first pass ended; if it has vanished since, stop instead of
    // offering the download again.
    if (pass > 0) break;

    plat::MsgBox(QStringLiteral("Não foi encontrado o ficheiro de ajuda ") + pagina +
                     QStringLiteral(".") + crlf +
                     QStringLiteral("Deverá instalar os ficheiros de ajuda.") + crlf +
                     QStringLiteral("Caso não seja possivel transferir o ficheiro agora, em ") +
                     SitioWeb() + crlf +
                     QStringLiteral("na secção downloads estão disponíveis ficheiros de ajuda."),
                 plat::vbInformation, QStringLiteral("Ficheiro de Ajuda em falta."));
    if (plat::MsgBox(QStringLiteral("Deseja importar os ficheiros de ajuda agora da internet?"),
                     plat::vbYesNo, QStringLiteral("Download de Ficheiros da Internet")) != plat::vbYes)
      break;
    const QString endereco = EnderecoAjudaZip();
    plat::MsgBox(endereco, plat::vbInformation, QStringLiteral("Ficheiro a Importar"));
    const ResultadoDownload d = DescarregarFicheiro(endereco, arquivo, ganchos().progresso);
    if (d.ok && comum::FicheiroExiste(arquivo) && QFileInfo(plat::resolvePath(arquivo)).size() > 0)
      continue;
    comum::CursorNormal();
    plat::MsgBox(QStringLiteral("Não foi possivel importar o ficheiro da internet.") + crlf +
                     QStringLiteral("Verifique a conexão á internet e tente novamente."),
                 plat::vbInformation, QStringLiteral("Ligação á Internet"));
    break;
  }
  comum::CursorNormal();
}

}  // namespace programa
