/*
 * Installs Portuguese texts for Qt's own widgets as a chain of translators, which Qt asks one
 * after another until one has the text. instalarTraducoesQt loads whichever catalogue files exist,
 * from the most to the least wanted, and adds two in-memory tables: kCorreccoes at the very front,
 * kSuplemento just ahead of the Brazilian catalogue or, without it, at the end. TextosPtPt serves
 * such a table through the same interface as a loaded file. The tables go in only when at least
 * one catalogue loaded. The application object must exist before the call, since it becomes the
 * translators' parent.
 */
#include "platform/traducoes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstddef>

namespace plat {

namespace {

using Par = const char* const[3];  // context, Qt's English, European Portuguese

// A few texts of Qt's in European Portuguese, from a table.
class TextosPtPt : public QTranslator {
 public:
  // Taking the table as a reference to an array keeps its length N in the type, so a row can be
  // added to a table with no count or end marker to update.
  template <std::size_t N>
  TextosPtPt(QObject* pai, const Par (&pares)[N]) : QTranslator(pai) {
    // The key is the context, a zero byte and the English text. C strings cannot hold a zero byte,
    // so different pairs cannot share a key, as "QFile" + "DialogX" and "QFileDialog" + "X" would
    // if simply joined. When a pair is repeated, its later row wins. The third column must be
    // UTF-8 or its accents are lost.
    for (const auto& p : pares) textos_.insert(QByteArray(p[0]) + '\0' + QByteArray(p[1]), QString::fromUtf8(p[2]));
  }
  // No file is ever loaded into this object, so the base class would report it empty.
  // installTranslator() returns false for an empty translator, and instalarTraducoesQt would then
  // delete it.
  bool isEmpty() const override { return false; }
  // A pair that is not in the table gives a null QString, which tells Qt to go on to the next
  // translator. The disambiguation and the plural count are ignored, so a table can hold only one
  // wording for each pair.
  QString translate(const char* contexto, const char* fonte, const char* = nullptr, int = -1) const override {
    return textos_.value(QByteArray(contexto) + '\0' + QByteArray(fonte));
  }

 private:
  // Filled in the constructor and only read afterwards.
  QHash<QByteArray, QString> textos_;
};

// The texts of Qt's dialogs that the European catalogue lacks, in European Portuguese, so
// the Brazilian wording shows only where neither has a text.
constexpr Par kSuplemento[] = {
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
    // The type column of the file dialog: in no catalogue.
    {"QAbstractFileIconProvider", "Folder", "Pasta"},
    {"QAbstractFileIconProvider", "Drive", "Unidade"},
    // Where the Brazilian wording differs from the European.
    {"QFileDialog", "Alias", "Nome apresentado"},
    {"QFileDialog", "Change to detail view mode", "Mudar para a vista detalhada"},
    {"QFileDialog", "Change to list view mode", "Mudar para a vista em lista"},
    {"QFileDialog", "Go to the parent directory", "Ir para a pasta mãe"},
    {"QFileDialog", "Folder", "Pasta"},
    {"QPrintDialog", "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, "
                     "'-' to define ranges and make sure ranges do not intersect with each other.",
     "%1 não segue a sintaxe correcta. Use ',' para separar intervalos e páginas, '-' para definir "
     "intervalos e verifique que os intervalos não se cruzam."},
    {"QPrintDialog", "Duplex Settings Conflicts", "Conflitos nas Definições de Frente e Verso"},
    {"QPrintDialog", "There are conflicts in duplex settings. Do you want to fix them?",
     "Há conflitos nas definições de frente e verso. Deseja corrigi-los?"},
    {"QPrintDialog", "Options 'Pages Per Sheet' and 'Page Set' cannot be used together.\nPlease turn one of "
                     "those options off.",
     "As opções 'Páginas por folha' e 'Conjunto de páginas' não podem ser usadas em conjunto.\nDesactive "
     "uma delas."},
    {"QPrintSettingsOutput", "Double Sided Printing", "Impressão em Frente e Verso"},
    {"QPrintSettingsOutput", "Duplex Printing", "Frente e Verso"},
    {"QPrintSettingsOutput", "Color Mode", "Modo de Cor"},
    {"QPrintSettingsOutput", "Copies:", "Cópias:"},
    {"QPrintPropertiesDialog", "Printer Properties", "Propriedades da Impressora"},
    {"QPrintPropertiesDialog", "Job Options", "Opções do Trabalho"},
    {"QCupsJobWidget", "Job", "Trabalho"},
    {"QCupsJobWidget", "Job Control", "Controlo do Trabalho"},
    {"QCupsJobWidget", "Job priority:", "Prioridade do trabalho:"},
    {"QCupsJobWidget", "Scheduled printing:", "Impressão agendada:"},
    {"QCupsJobWidget", "Billing information:", "Informação de facturação:"},
    {"QCupsJobWidget", "Banner Pages", "Páginas de Separação"},
    {"QPageSetupWidget", "Custom", "Personalizado"},
    {"QPageSetupWidget", "Pages per sheet:", "Páginas por folha:"},
    {"QPageSetupWidget", "Page order:", "Ordem das páginas:"},
    {"QWidgetTextControl", "Cu&t", "Cor&tar"},
    {"QWidgetTextControl", "Delete", "Apagar"},
    {"QWidgetTextControl", "Select All", "Seleccionar Tudo"},
    {"QWidgetTextControl", "Copy &Link Location", "Copiar o Endereço da &Ligação"},
};

// Slips of the European catalogue itself, searched before it.
constexpr Par kCorreccoes[] = {
    {"QFileDialog", "Files of type:", "Ficheiros do tipo:"},
};

}  // namespace

// Builds the whole list in search order first and installs it at the end, because the places of
// the tables depend on which catalogues loaded.
QList<QTranslator*> instalarTraducoesQt(const QString& pasta) {
  QList<QTranslator*> instalados;
  auto* app = QCoreApplication::instance();
  // Without an application there is nothing to install on and no parent to own the translators.
  if (!app) return instalados;
  const QString dir = pasta.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : pasta;
  // Most wanted first.
  static const char* const kCatalogos[] = {"qtbase_pt_PT", "qt_pt_PT", "qtbase_pt", "qt_pt", "qtbase_pt_BR"};
  // Kept in search order: index 0 is the one Qt should ask first.
  QList<QTranslator*> carregados;
  for (const char* nome : kCatalogos) {
    // By its exact name: QTranslator would otherwise try shorter names ("qtbase_pt_PT",
    // "qtbase_pt", "qtbase") on its own.
    const QString ficheiro = QDir(dir).filePath(QString::fromLatin1(nome) + QStringLiteral(".qm"));
    // A missing catalogue is normal, as systems ship different sets, and just leaves a shorter
    // chain.
    if (!QFileInfo(ficheiro).isFile()) continue;
    auto* t = new QTranslator(app);
    if (t->load(ficheiro)) carregados << t;
    else delete t;
  }
  // European texts for what the European catalogue lacks, searched before the Brazilian one
  // (the last in the list).
  if (!carregados.isEmpty()) {
    // Looking at the last entry is enough, as the Brazilian name ends kCatalogos. With qt_pt_PT
    // and qtbase_pt_BR loaded, the size is 2 and the supplement goes in at index 1; after the
    // corrections are prepended the order is corrections, qt_pt_PT, supplement, qtbase_pt_BR. With
    // qt_pt_PT alone the supplement goes in at index 1 too, which is then the end.
    const bool brasileiro = carregados.last()->filePath().endsWith(QStringLiteral("_pt_BR.qm"));
    carregados.insert(brasileiro ? carregados.size() - 1 : carregados.size(), new TextosPtPt(app, kSuplemento));
    carregados.prepend(new TextosPtPt(app, kCorreccoes));
  }
  // The last one installed is searched first.
  for (auto it = carregados.crbegin(); it != carregados.crend(); ++it)
    if (QCoreApplication::installTranslator(*it)) instalados.prepend(*it);
    else delete *it;
  // The loop above runs backwards and prepends each success, so this list is in search order
  // again, corrections first. A translator that was refused has been deleted and is not in it.
  return instalados;
}

}  // namespace plat
