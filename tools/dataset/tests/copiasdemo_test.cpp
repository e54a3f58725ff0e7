#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "backup/copias.h"
#include "backup/ficheiros/registobackup.h"
#include "platform/testsupport/testsupport.h"
#include "platform/zip.h"
#include "tools/dataset/conjunto.h"

namespace copiasdemo_test {

// The demo backup, unpacked as the first start unpacks the archive: the sequence at 1 and
// a folder whose record and files are those of the program folder as the backup window
// listed it before the sequence file existed, byte for byte.
TEST(DatasetCopias, FirstFolderBackupHoldsTheListedFilesWhole) {
  calvtest::TempProgramFolder pasta;
  dataset::Opcoes o;
  o.hoje = QDate(2024, 3, 15);
  const QString zip = pasta.windowsFolder() + "/dados_do_cvn.zip";
  QString erro;
  ASSERT_TRUE(dataset::escreverArquivo(zip, o, &erro)) << erro.toStdString();
  ASSERT_TRUE(plat::unzipArchive(zip, pasta.path()).ok);

  EXPECT_EQ(copias::ultimaCopia(pasta.path()), 1);
  const QString copia = copias::pastaCopiaPadrao(pasta.path(), 1);
  const std::vector<copias::FicheiroLista> lista = copias::ListarFicheiros(pasta.path(), copias::PadraoInicial());
  ASSERT_GT(lista.size(), 20u);
  qint64 total = 0;
  QStringList nomes;
  for (const copias::FicheiroLista& f : lista) {
    // The sequence file came into being with that backup, after its list was made.
    if (f.nome == QLatin1String(copias::kSequenciaCopias)) continue;
    total += f.tamanho;
    nomes << f.nome;
    QFile a(f.caminho), b(QDir(copia).filePath(f.nome));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << f.nome.toStdString();
    EXPECT_EQ(a.readAll(), b.readAll()) << f.nome.toStdString();
  }
  nomes << QString::fromLatin1(copias::kBackupLst);
  nomes.sort(Qt::CaseInsensitive);
  EXPECT_EQ(QDir(copia).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase), nomes);

  const std::optional<copias::RegBackupLst> r = copias::lerBackupLst(copia);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->NumDisco, 1);
  EXPECT_EQ(r->TotalBytes, double(total));
  EXPECT_EQ(r->TotalDiscos, copias::estimativaDisquetes(total));
  EXPECT_EQ(r->Data, "15-03-2024");
}

}  // namespace copiasdemo_test
