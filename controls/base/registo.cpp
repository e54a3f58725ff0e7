/*
 * Maps ProgIDs to shared libraries through a text file and creates controls from the factories
 * those libraries hand out. criarControlo looks the ProgID up in the file, loads the library and
 * calls its factory; when that yields none it searches the control folders for a known file name.
 * The chosen registry path, the extra folders and the loaded factories are process-wide state held
 * in function-local statics. Registration reads the whole file, changes the list and writes it
 * back.
 */
#include "controls/base/registo.h"

#include "platform/recordfile.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QStandardPaths>

#include "controls/base/controlo.h"
#include "platform/ui.h"

namespace ctl {

namespace {

QString& ficheiroEscolhido() {
  static QString f;
  return f;
}

QStringList& pastasExtra() {
  static QStringList p;
  return p;
}

// Libraries already loaded, by canonical path: a window creates a hundred controls.
QHash<QString, const FabricaControlo*>& fabricasCarregadas() {
  static QHash<QString, const FabricaControlo*> h;
  return h;
}

using DllGetClassObjectFn = int (*)(const char*, const FabricaControlo**);

// The factory of progId in the library at path, or nullopt with the reason.
const FabricaControlo* carregarFabrica(const QString& path, const QString& progId, QString* porque) {
  // Existence is checked first because canonicalFilePath() is empty for a missing file, and the
  // cache key below would then name no library.
  const QFileInfo fi(path);
  if (!fi.exists()) {
    *porque = QStringLiteral("a biblioteca \"%1\" não existe").arg(path);
    return nullptr;
  }
  // The canonical path lets symbolic links to one library share an entry. The lower-case ProgID is
  // part of the key because the factory is asked for by class.
  const QString chave = fi.canonicalFilePath() + u'\n' + progId.toLower();
  if (auto it = fabricasCarregadas().constFind(chave); it != fabricasCarregadas().constEnd())
    return *it;
  // Never unloaded: the controls' classes live in it for the life of the program.
  QLibrary lib(fi.canonicalFilePath());
  // Destroying a QLibrary does not unload it, so the local object may go out of scope while the
  // factory stays valid.
  if (!lib.load()) {
    *porque = QStringLiteral("a biblioteca \"%1\" não carrega: %2").arg(path, lib.errorString());
    return nullptr;
  }
  auto get = reinterpret_cast<DllGetClassObjectFn>(lib.resolve("DllGetClassObject"));
  if (!get) {
    *porque = QStringLiteral("a biblioteca \"%1\" não é uma biblioteca de controlos").arg(path);
    return nullptr;
  }
  const FabricaControlo* f = nullptr;
  const QByteArray id = progId.toUtf8();
  // A factory counts only if the call succeeded, the pointer was set, its version equals ours and
  // it can create. The version is compared before criar is read.
  if (get(id.constData(), &f) != kOk || !f || f->versao != kVersaoFabrica || !f->criar) {
    *porque = QStringLiteral("a biblioteca \"%1\" não tem a classe \"%2\"").arg(path, progId);
    return nullptr;
  }
  // Only successes are remembered; after a failure the next call tries the library again.
  fabricasCarregadas().insert(chave, f);
  return f;
}

}  // namespace

// The path set by setFicheiroRegisto() wins over the environment variable, which wins over the
// user's configuration folder. It is worked out on each call, so a change takes effect at once.
QString ficheiroRegisto() {
  if (!ficheiroEscolhido().isEmpty()) return ficheiroEscolhido();
  const QString env = qEnvironmentVariable("CALVENOR_CONTROLS_REG");
  if (!env.isEmpty()) return env;
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Calvenor2017/controls.reg");
}

void setFicheiroRegisto(const QString& path) { ficheiroEscolhido() = path; }

QList<EntradaRegisto> lerRegisto() {
  QList<EntradaRegisto> r;
  QFile f(ficheiroRegisto());
  if (!f.open(QIODevice::ReadOnly)) return r;
  const QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n');
  for (QString l : linhas) {
    if (l.endsWith(u'\r')) l.chop(1);
    if (l.isEmpty() || l.startsWith(u'#')) continue;
    const QStringList p = l.split(u'\t');
    // The ProgID and library must both be present; the description may be missing, and columns
    // after the third are ignored.
    if (p.size() < 2 || p[0].isEmpty() || p[1].isEmpty()) continue;
    r.append({p[0], p[1], p.size() > 2 ? p[2] : QString()});
  }
  return r;
}

namespace {
bool gravarRegisto(const QList<EntradaRegisto>& entradas) {
  const QString path = ficheiroRegisto();
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  QString t = QStringLiteral("# Calvenor2017 controls: ProgID, library, description\n");
  // Tabs and line breaks separate fields and entries in the file, so they become spaces inside a
  // field; otherwise one description could split into further entries.
  auto limpo = [](QString s) { return s.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' '); };
  for (const auto& e : entradas)
    t += limpo(e.progId) + u'\t' + limpo(e.biblioteca) + u'\t' + limpo(e.descricao) + u'\n';
  return plat::rewritePath(path, t.toUtf8());
}
}  // namespace

bool registarProgId(const QString& progId, const QString& biblioteca, const QString& descricao) {
  if (progId.isEmpty() || biblioteca.isEmpty()) return false;
  QList<EntradaRegisto> e = lerRegisto();
  // Removing every match before appending keeps one entry per ProgID; a replaced entry moves to
  // the end of the file.
  e.removeIf([&](const EntradaRegisto& x) { return x.progId.compare(progId, Qt::CaseInsensitive) == 0; });
  e.append({progId, biblioteca, descricao});
  return gravarRegisto(e);
}

bool anularRegistoProgId(const QString& progId) {
  QList<EntradaRegisto> e = lerRegisto();
  const auto n = e.removeIf(
      [&](const EntradaRegisto& x) { return x.progId.compare(progId, Qt::CaseInsensitive) == 0; });
  // Removing a ProgID that is not there counts as success and leaves the file unwritten.
  return n == 0 || gravarRegisto(e);
}

std::optional<QString> bibliotecaRegistada(const QString& progId) {
  for (const auto& e : lerRegisto())
    if (e.progId.compare(progId, Qt::CaseInsensitive) == 0) return e.biblioteca;
  return std::nullopt;
}

void acrescentarPastaControlos(const QString& dir) {
  if (!dir.isEmpty() && !pastasExtra().contains(dir)) pastasExtra().append(dir);
}

QStringList pastasControlos() {
  QStringList p;
  // The executable's folder is known only once an application object exists; without one only the
  // added folders are searched.
  if (QCoreApplication::instance()) p << QCoreApplication::applicationDirPath();
  p << pastasExtra();
  return p;
}

QString ficheiroBibliotecaConhecido(const QString& progId) {
  static const struct { const char* progId; const char* ficheiro; } conhecidos[] = {
      {"Pravel.Txt", "Pravolin"},           {"Kelvast.Botao", "Kelvaro"},
      {"Dorvanel.ChBx", "Dorvina"},         {"Nimbrel.Nimbreluro", "Nimbrel"},
      {"KelvastImg.BtImg", "Kelvaro_Img"},  {"Quenlitlib.Quenlit", "Quenlit"},
  };
  for (const auto& c : conhecidos)
    if (progId.compare(QLatin1String(c.progId), Qt::CaseInsensitive) == 0)
      return QStringLiteral("lib%1.so").arg(QLatin1String(c.ficheiro));
  return {};
}

// Keeps the registry's reason in primeiro and reports that one when the folder search fails too;
// reasons from the folder search are dropped. A broken registration therefore does not stop a
// control whose known library is in one of the folders.
Controlo* criarControlo(const QString& progId, QWidget* parent, QString* erro) {
  QString primeiro;
  const FabricaControlo* fab = nullptr;
  if (auto lib = bibliotecaRegistada(progId)) {
    QString porque;
    fab = carregarFabrica(*lib, progId, &porque);
    if (!fab) primeiro = QStringLiteral("registo inválido: %1").arg(porque);
  } else {
    primeiro = QStringLiteral("não está registado");
  }
  if (!fab) {
    const QString nome = ficheiroBibliotecaConhecido(progId);
    if (!nome.isEmpty()) {
      for (const QString& d : pastasControlos()) {
        const QString path = QDir(d).filePath(nome);
        if (!QFileInfo::exists(path)) continue;
        QString porque;
        fab = carregarFabrica(path, progId, &porque);
        // A library that exists but gives no factory does not end the search; the next folder is
        // tried.
        if (fab) break;
      }
    }
  }
  if (!fab) {
    const QString msg = QStringLiteral("Não foi possível criar o controlo \"%1\": %2.").arg(progId, primeiro);
    if (erro) *erro = msg;
    else plat::MsgBox(msg, plat::vbCritical);
    return nullptr;
  }
  // Clears any reason left from an earlier call, so an empty text goes with a factory that was
  // found.
  if (erro) erro->clear();
  return fab->criar(parent);
}

namespace detail {

int registarServidor(const void* endereco, const char* progId, const char* descricao) {
  Dl_info info{};
  // dladdr() tells which loaded file contains the address. The export macro passes its own static
  // factory, so the path found is that of the library being registered; it returns 0 when no file
  // matches.
  if (!dladdr(endereco, &info) || !info.dli_fname) return kErroRegisto;
  // The loader may report a path relative to the working directory, which would mean nothing to a
  // later process, so it is made absolute.
  const QString lib = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
  return registarProgId(QString::fromUtf8(progId), lib, QString::fromUtf8(descricao)) ? kOk
                                                                                      : kErroRegisto;
}

int anularServidor(const char* progId) {
  return anularRegistoProgId(QString::fromUtf8(progId)) ? kOk : kErroRegisto;
}

bool mesmoProgId(const char* a, const char* b) {
  return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

}  // namespace detail
}  // namespace ctl
