// Calvenor2017: start-up.
#include <QApplication>
#include <QDir>

#include "app/ajudar2.h"
#include "app/arranque.h"
#include "app/linhacomandos.h"
#include "app/ligacoes.h"
#include "app/ziv.h"
#include "platform/fonts.h"
#include "platform/locale.h"
#include "platform/programfolder.h"
#include "platform/sinais.h"
#include "platform/traducoes.h"
#include "platform/imagem.h"
#include "printing/impressora.h"
#include "printing/seeespera.h"
#include "printing/vabvx.h"

int main(int argc, char** argv) {
  // --help, --version and a folder that cannot be one answer before anything is touched.
  if (const std::optional<int> fim = programa::ResponderLinhaComandos(argc, argv)) return *fim;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Calvenor2017"));
  plat::instalarTraducoesQt();  // Qt's own buttons and dialogs in Portuguese

  // Program folder: --pasta DIR, else $CALVENOR_PASTA, else the user's data folder.
  const QString folder = plat::chooseProgramFolder(QApplication::arguments());
  QDir().mkpath(folder);
  plat::setProgramFolder(folder);
  if (!programa::ReservarPastaPrograma()) return 1;  // one program per folder, before any file is touched
  plat::setLocale(QLocale(QLocale::Portuguese, QLocale::Portugal));
  plat::registerFontSubstitutions();

  programa::InstalarJanelaAjuda();
  impressao::LigarSeeEspera();

  programa::ZIV w;
  programa::LigarJanelas(w);
  // A logout, a shutdown or a kill leaves as "Sair" does: the runs stop and clean up, every
  // window closes, exit 0. A quit done before the event loop runs ends the start here.
  bool terminado = false;
  w.terminar = [&terminado] {
    terminado = true;
    QCoreApplication::exit(0);
  };
  if (const QString erro = plat::TomarSinaisTermino([&w] { w.TerminarSessao(); }); !erro.isEmpty())
    qWarning("Calvenor2017: sinais de fim de sessão não tomados: %s", qUtf8Printable(erro));
  impressao::VaBvx::DefinirImagemFundo(QPixmap::fromImage(w.Image3->Picture()));
  programa::OpcoesArranque arranque;
  arranque.selecionarImpressora = [] { impressao::FixarImpressoraActual(); };
  arranque.mostrarJanela = [&w] { w.show(); };
  if (!programa::ArranqueZIV(arranque)) return 1;
  if (terminado) return 0;
  return app.exec();
}
