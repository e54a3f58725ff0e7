#pragma once
// The program's current printer. It is the program's own selection, kept in the section
// [Impressao] of the program's settings file "Calvenor2017.ini" in the program folder and seeded from the system's default
// printer; choosing a printer in the program never changes the system's default. With no
// printer installed, printing writes PDF files into a folder that is a setting.
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPrinter;

namespace impressao {

// The setters return empty, or the settings file and the reason it could not be written.
QString ImpressoraActual();                      // empty: none chosen yet
QString DefinirImpressoraActual(const QString& nome);
QString PastaPDF();                              // default: the desktop folder
QString DefinirPastaPDF(const QString& pasta);
int ResolucaoImpressao();                        // dpi of printed pages, default 300
QString DefinirResolucaoImpressao(int dpi);

// Where the installed printers come from: the print system, or a list a test installs.
struct FonteImpressoras {
  std::function<QStringList()> instaladas;  // device names, in the order the system lists them
  std::function<QString()> predefinida;     // the system default printer's name
};
void DefinirFonteImpressoras(const FonteImpressoras& fonte);  // empty functions: the system
// Whether the print system can be reached, as a test has it; empty: the system is asked,
// unless a test lists the printers (it answers then).
void DefinirServidorResponde(const std::function<bool()>& responde);
// The print system is asked only once its server answers a short request of the program's
// own (ConsultarServidorImpressao, a bound of a few seconds): while it is silent, or the
// wait was given up, the list is the one it last gave (none before), and `resposta` says so.
enum class RespostaServidor;
QStringList ImpressorasInstaladas(RespostaServidor* resposta = nullptr);

// Start-up selection: the program's printer stays when it is still installed; otherwise
// the installed printer whose name equals the system default exactly becomes current and
// is stored. Nothing changes when there is none, nor while the print server is silent (the
// printer of the settings stays, after a bounded wait). Returns the current printer. On the
// first start the PDF folder is written into the settings file; a failed write is said.
QString FixarImpressoraActual();

// Orientation of the current printer for this run: 1 portrait, 2 landscape.
int OrientacaoImpressora();
void DefinirOrientacaoImpressora(int orientacao);
// Copies the current printer prints of each job, for this run: 1 at the start. A number
// outside 1 to 999 leaves it as it is.
int CopiasImpressora();
void DefinirCopiasImpressora(int copias);
// Paper of the current printer in the current orientation, cm (A4 without a printer).
QSizeF PapelImpressoraCm();

// A QPrinter on the current printer, in the current orientation and copies at ResolucaoImpressao();
// when the current printer is not installed, a PDF printer writing a new file
// "<titulo> <date>-<time>.pdf" in PastaPDF() ("Listagem" for no title); so too while the
// print server is silent, without asking it anything further. A printer that a
// test lists is printed to only while the test stands in for the hand-over
// (DefinirEntregaImpressao), on A4 with the PDF files' margins; otherwise as no printer.
std::unique_ptr<QPrinter> CriarImpressoraActual(const QString& titulo = {});
// A listing's title as the start of a file name: no folder separators or control
// characters, blanks run together, no leading dot, at most 80 characters; "Listagem" when
// nothing is left.
QString NomeFicheiroDeTitulo(const QString& titulo);

// Prints pages de..ate of a spool on the current printer (ImprimirSpool on a printer
// target; the spool is deleted unless a window keeps it). When the printer is the PDF
// fallback, a message tells the user which file was written, or which could not be and
// why; and, with no printer listed, whether the print server could not be reached; and
// whether it did not answer (the print then goes to a PDF file, as with no printer, and an
// Esc while it is asked prints nothing). A print to a printer reaches the print system whole once it is complete, as one
// job (EntregarImpressao); when it cannot be drawn or handed over, a message names the
// printer and the reason, and nothing is printed.
// The print job, the PDF file's title and its name are `titulo`, or the spool's own title
// (TituloSpool) when that is empty. A print stopped by the user (PararImpressao, Esc)
// leaves no PDF file, sends nothing to the printer and says nothing.
void ImprimirSpoolImpressoraActual(const QString& spool, qint16 dePagina, qint16 atePagina,
                                   const QString& titulo = {});

}  // namespace impressao
