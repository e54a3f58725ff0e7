#include "app/arranque.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "backup/ficheiros/copiador.h"
#include "backup/ficheiros/copiapasta.h"
#include "common/gerirficheiros.h"
#include "common/teclas.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"
#include "platform/travapasta.h"
#include "platform/ui.h"
#include "platform/zip.h"

namespace programa {

namespace {

// A value of type string: backslash and control characters escaped.
QString escapeValue(const QString& s) {
  QString out;
  for (QChar c : s) {
    switch (c.unicode()) {
      case '\\': out += QStringLiteral("\\\\"); break;
      case '\n': out += QStringLiteral("\\n"); break;
      case '\r': out += QStringLiteral("\\r"); break;
      case '\t': out += QStringLiteral("\\t"); break;
      default: out += c;
    }
  }
  return out;
}

// One Exec argument: quoted, with ", `, $ and \ escaped inside the quotes; "%" doubled
// so it is no field code.
QString quoteArg(const QString& s) {
  QString q = QStringLiteral("\"");
  for (QChar c : s) {
    if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
        c == QLatin1Char('\\'))
      q += QLatin1Char('\\');
    if (c == QLatin1Char('%')) q += QLatin1Char('%');
    q += c;
  }
  return q + QLatin1Char('"');
}

// Either marker says the data set is installed: they are moved in last.
const QStringList& marcadores() {
  static const QStringList m{QStringLiteral("pochis.db_"), QStringLiteral("ziv_base.db_")};
  return m;
}

void instalarDados() {
  for (const QString& m : marcadores())
    if (comum::FicheiroExiste(m)) return;
  const QString arquivo = QString::fromLatin1(kArquivoDados);
  if (!comum::FicheiroExiste(arquivo)) {
    plat::MsgBox(QStringLiteral("Não foi encontrado o ficheiro de configuração."), plat::vbOKOnly);
    return;
  }
  const QString path = plat::resolvePath(arquivo);
  // Unpacked aside and moved in with the markers last, so a failure half-way leaves no
  // marker and the next start installs again.
  plat::UnzipOptions opcoes;
  opcoes.last = marcadores();
  const plat::UnzipResult r = plat::unzipArchive(path, plat::programFolder(), opcoes);
  if (!r.ok) {
    // Kept, so the next start tries again once the cause is mended.
    plat::MsgBox(QStringLiteral("Não foi possível instalar os ficheiros de configuração.\r\n") +
                     r.error,
                 plat::vbExclamation);
    return;
  }
  const QString deixados = plat::skippedText(r);
  plat::MsgBox(QStringLiteral("Foram instalados ficheiros de configuração.") +
                   (deixados.isEmpty() ? QString() : QStringLiteral("\r\n") + deixados),
               plat::vbInformation);
  QFile::remove(path);  // only now: every file is in place
}

}  // namespace

QByteArray TextoLancador(const Atalho& a) {
  QStringList exec{quoteArg(a.alvo)};
  for (const QString& arg : a.argumentos) exec << quoteArg(arg);
  QString t;
  t += QStringLiteral("[Desktop Entry]\n");
  t += QStringLiteral("Type=Application\n");
  t += QStringLiteral("Version=1.0\n");
  t += QStringLiteral("Name=") + escapeValue(a.nome) + QLatin1Char('\n');
  t += QStringLiteral("Exec=") + escapeValue(exec.join(QLatin1Char(' '))) + QLatin1Char('\n');
  t += QStringLiteral("Path=") + escapeValue(a.pastaTrabalho) + QLatin1Char('\n');
  t += QStringLiteral("Icon=") + escapeValue(a.icone) + QLatin1Char('\n');
  t += QStringLiteral("Terminal=false\n");
  return t.toUtf8();
}

ResultadoAtalho CriarAtalho(const Atalho& atalho, qint32 pastaEspecial) {
  const QString pasta = comum::PastaEspecial(pastaEspecial);
  if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) return ResultadoAtalho::Falhou;
  const QString link = pasta + QLatin1Char('/') + atalho.nome + QStringLiteral(".desktop");
  const QFileInfo there(link);
  if (there.exists() || there.isSymLink()) return ResultadoAtalho::JaExiste;

  QSaveFile f(link);
  const QByteArray text = TextoLancador(atalho);
  if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit())
    return ResultadoAtalho::Falhou;
  // Desktops run a launcher only when it is executable.
  QFile::setPermissions(link, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                  QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                  QFileDevice::ExeOther);
  plat::MsgBox(QStringLiteral("Foi criado um icone no ambiante de trabalho."), plat::vbInformation);
  return ResultadoAtalho::Criado;
}

bool ReservarPastaPrograma() {
  QString razao;
  const plat::Trava t = plat::travarPastaPrograma(&razao);
  if (t == plat::Trava::Obtida) return true;
  plat::MsgBox(plat::textoTravaPasta(t, razao), plat::vbCritical);
  return false;
}

bool ArranqueZIV(const OpcoesArranque& o) {
  // One program per folder: before any file is read or written, the recovery included.
  if (!ReservarPastaPrograma()) return false;
  // A save that several files share, interrupted by a kill or a power cut, is finished
  // before anything else reads or writes them; so is a folder backup cut short.
  const QString mendado = plat::recoverInterruptedRewrite().message();
  if (!mendado.isEmpty()) plat::MsgBox(mendado, plat::vbExclamation);
  // Files a damaged journal may have left mixed wait for a restore or for the user's word.
  if (const QStringList misturados = plat::filesThatMayBeMixed(); !misturados.isEmpty() &&
      plat::MsgBox(plat::mixedFilesQuestion(misturados), plat::vbYesNo | plat::vbQuestion) == plat::vbYes)
    if (const QString erro = plat::confirmMixedFiles(); !erro.isEmpty()) plat::MsgBox(erro, plat::vbCritical);
  const QString copias = copias::RecuperarCopiasPasta(plat::programFolder());
  if (!copias.isEmpty()) plat::MsgBox(copias, plat::vbExclamation);
  // The spools of programs killed or crashed during a preview or a print.
  comum::LimparFicheirosTempAbandonados();
  if (o.selecionarImpressora) o.selecionarImpressora();
  comum::CursorEspera();
  instalarDados();
  const QString pasta = plat::programFolder();
  const QString exe =
      o.executavel.isEmpty() ? QCoreApplication::applicationFilePath() : o.executavel;
  if (!exe.isEmpty() && QFileInfo(exe).isFile()) {
    Atalho a;
    a.nome = QString::fromLatin1(kNomeAtalho);
    a.alvo = QFileInfo(exe).absoluteFilePath();
    // The launcher opens the same program folder the program runs on now.
    a.argumentos = QStringList{QStringLiteral("--pasta"), pasta};
    a.pastaTrabalho = pasta;
    a.icone = o.icone.isEmpty() ? QStringLiteral("calvenor2017") : o.icone;
    CriarAtalho(a, 16);
  }
  comum::CursorNormal();
  if (o.mostrarJanela) o.mostrarJanela();
  return true;
}

}  // namespace programa
