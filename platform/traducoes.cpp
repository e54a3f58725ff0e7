#include "platform/traducoes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QTranslator>

namespace plat {

namespace {

// The texts of Qt's dialogs that the European catalogue lacks and the Brazilian one has,
// in European Portuguese, so the Brazilian wording shows only where neither has a text.
class SuplementoPtPt : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* contexto, const char* fonte, const char* = nullptr, int = -1) const override {
    static const QHash<QByteArray, QString> textos = [] {
      static const char* const pares[][3] = {
          {"QColorDialog", "&Pick Screen Color", "&Escolher Cor do Ecrã"},
          {"QColorDialog", "Select Color", "Escolher Cor"},
          {"QColorDialog", "Cursor at %1, %2\nPress ESC to cancel", "Cursor em %1, %2\nPrima ESC para cancelar"},
          {"QInputDialog", "Enter a value:", "Introduza um valor:"},
          {"QPlatformTheme", "Save", "Gravar"},
          {"QPlatformTheme", "Save All", "Gravar Tudo"},
          {"QPlatformTheme", "Discard", "Descartar"},
          {"QPlatformTheme", "Reset", "Repor"},
          {"QPlatformTheme", "Restore Defaults", "Repor Predefinições"},
          {"QPlatformTheme", "Abort", "Abortar"},
          {"QPlatformTheme", "Yes to &All", "Sim para &Todos"},
          {"QPlatformTheme", "N&o to All", "Nã&o para Todos"},
          {"QFileDialog", "%1 File", "Ficheiro %1"},
          {"QFileDialog", "All files (*)", "Todos os ficheiros (*)"},
          {"QFileDialog", "File Folder", "Pasta de ficheiros"},
          {"QFileDialog", "Files", "Ficheiros"},
          {"QFileDialog", "Delete", "Eliminar"},
          {"QFileDialog", "Are you sure you want to delete '%1'?", "Tem a certeza que quer eliminar '%1'?"},
          {"QFileDialog", "Create a New Folder", "Criar uma Nova Pasta"},
          {"QFileDialog", "&New Folder", "&Nova Pasta"},
          {"QFileDialog", "Recent Places", "Locais Recentes"},
          {"QFileSystemModel", "Invalid filename", "Nome de ficheiro inválido"},
          {"QPrintDialog", "Local file", "Ficheiro local"},
          {"QPrintDialog", "Print to File (PDF)", "Imprimir para Ficheiro (PDF)"},
          {"QPrintDialog", "Write PDF file", "Gravar ficheiro PDF"},
          {"QPrintDialog", "%1 is a directory.\nPlease choose a different file name.",
           "%1 é uma pasta.\nEscolha outro nome de ficheiro."},
          {"QPrintDialog", "All Pages", "Todas as Páginas"},
          {"QPrintDialog", "Odd Pages", "Páginas Ímpares"},
          {"QPrintDialog", "Even Pages", "Páginas Pares"},
          {"QPrintSettingsOutput", "Current Page", "Página Actual"},
          {"QPrintSettingsOutput", "Grayscale", "Tons de Cinzento"},
          {"QPrintSettingsOutput", "Color", "Cor"},
          {"QPrintSettingsOutput", "Output Settings", "Definições de Saída"},
          {"QPrintWidget", "Output &file:", "&Ficheiro de saída:"},
          {"QPrintWidget", "Preview", "Pré-visualização"},
          {"QPageSetupWidget", "Page Layout", "Esquema da Página"},
          {"QPageSetupWidget", "Millimeters (mm)", "Milímetros (mm)"},
      };
      QHash<QByteArray, QString> t;
      for (const auto& p : pares)
        t.insert(QByteArray(p[0]) + '\0' + QByteArray(p[1]), QString::fromUtf8(p[2]));
      return t;
    }();
    return textos.value(QByteArray(contexto) + '\0' + QByteArray(fonte));
  }
};

}  // namespace

QList<QTranslator*> instalarTraducoesQt(const QString& pasta) {
  QList<QTranslator*> instalados;
  auto* app = QCoreApplication::instance();
  if (!app) return instalados;
  const QString dir = pasta.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : pasta;
  // Most wanted first.
  static const char* const kCatalogos[] = {"qtbase_pt_PT", "qt_pt_PT", "qtbase_pt", "qt_pt", "qtbase_pt_BR"};
  QList<QTranslator*> carregados;
  for (const char* nome : kCatalogos) {
    // By its exact name: QTranslator would otherwise try shorter names ("qtbase_pt_PT",
    // "qtbase_pt", "qtbase") on its own.
    const QString ficheiro = QDir(dir).filePath(QString::fromLatin1(nome) + QStringLiteral(".qm"));
    if (!QFileInfo(ficheiro).isFile()) continue;
    auto* t = new QTranslator(app);
    if (t->load(ficheiro)) carregados << t;
    else delete t;
  }
  // European texts for what the European catalogue lacks, searched before the Brazilian one
  // (the last in the list).
  if (!carregados.isEmpty()) {
    const bool brasileiro = carregados.last()->filePath().endsWith(QStringLiteral("_pt_BR.qm"));
    carregados.insert(brasileiro ? carregados.size() - 1 : carregados.size(), new SuplementoPtPt(app));
  }
  // The last one installed is searched first.
  for (auto it = carregados.crbegin(); it != carregados.crend(); ++it)
    if (QCoreApplication::installTranslator(*it)) instalados.prepend(*it);
    else delete *it;
  return instalados;
}

}  // namespace plat
