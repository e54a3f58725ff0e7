#pragma once
// Start-up: the steps that run before the main window shows (default printer, the
// first-run installation of the data set, the desktop launcher).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace programa {

inline constexpr const char* kArquivoDados = "dados_do_cvn.zip";
inline constexpr const char* kNomeAtalho = "Calvenor2017";

struct OpcoesArranque {
  // Step 1: makes the system's default printer the current one (the listing engine).
  std::function<void()> selecionarImpressora;
  // The program the desktop launcher starts; empty: the running executable. No
  // launcher is made when it is not an existing file.
  QString executavel;
  // The launcher's icon (file path or icon-theme name); empty: the theme name
  // "calvenor2017", which outlasts the build folder ("make run" puts the icon there).
  QString icone;
  // Last step: shows the main window.
  std::function<void()> mostrarJanela;
};

// Takes the lock of the program folder (one program per folder) for the rest of the run;
// when another program holds it, says so in Portuguese and returns false: the caller then
// stops before it touches any file. Called once the program folder is known, before any
// window or file is opened; again later it only checks that the lock is held.
bool ReservarPastaPrograma();

// Runs the start-up sequence once, in order: the folder's lock (false, and nothing else
// done, when another program holds the folder), the mending of a save that several files
// share left interrupted and of a folder backup cut short (told once), the removal of the
// spools no running program holds, printer hook, hourglass, data-set installation when
// neither "pochis.db_" nor "ziv_base.db_" exists, desktop launcher when missing, hourglass
// off, main window.
bool ArranqueZIV(const OpcoesArranque& opcoes = {});

// A freedesktop launcher stands in for the shell link.
struct Atalho {
  QString nome;           // "Calvenor2017": shown name and file name (+ ".desktop")
  QString alvo;           // program path
  QStringList argumentos;
  QString pastaTrabalho;  // Path=
  QString icone;
};
// The launcher file's text; Exec quotes every argument, values escaped as the
// desktop-entry format asks.
QByteArray TextoLancador(const Atalho& atalho);

enum class ResultadoAtalho { Criado, JaExiste, Falhou };
// Writes "<nome>.desktop" into the special folder (16: the desktop) unless a file or link
// of that name is there already; shows "Foi criado um icone no ambiante de trabalho."
// only when it was written. A missing desktop folder is not created.
ResultadoAtalho CriarAtalho(const Atalho& atalho, qint32 pastaEspecial = 16);

}  // namespace programa
