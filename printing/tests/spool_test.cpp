#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <QDir>

#include "common/gerirficheiros.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/errosistema.h"
#include "platform/yield.h"
#include "printing/renderizador.h"
#include "printing/spool.h"
#include "printing/spoollistagem.h"
#include "printing/spoolreader.h"
#include "platform/testsupport/writefailure.h"

namespace spool_test {

using impressao::FecharSpoolEscrita;
using impressao::IndiceSpool;
using impressao::NumeroPaginas;
using impressao::SpoolEmEscrita;
using impressao::SpoolListagem;

using comum::NomeFicheiroTemp;

using namespace calvtest;

class Spool : public ::testing::Test {
 protected:
  void SetUp() override { FecharSpoolEscrita(); }
  void TearDown() override { FecharSpoolEscrita(); }
  TempProgramFolder pasta;
};

void escrever(const QString& spool, qint16 pagina, const QString& texto) {
  impressao::GravarElemento(texto, 0, 1, 5, 2, 1.5, 0, 16777215, 0, "Arial", 10, 0, 0, 0, 0, 0, pagina, spool, "");
}

TEST_F(Spool, WritesTheRecordByteForByte) {
  impressao::GravarElemento(QString::fromUtf8("Página Nº 1"), 2, 1.5, 19.5, 28.0, 27.5, 255, 16777215, 8421504,
                 "Verdana", 8, -1, 0, -1, -1, -1, 3, "BVX1.tmp", "Linha2");
  FecharSpoolEscrita();
  const QByteArray got = pasta.read("BVX1.tmp");  // a bare name lies in the program folder
  const QByteArray expected = QByteArray("P\xE1gina N\xBA 1") + QByteArray(189, ' ') +  // Texto 200
                              hex("00 00 00 40") +                                     // Alinhamento 2
                              f64(1.5) + f64(19.5) + f64(28.0) + f64(27.5) +           // X1 X2 Y2 Y1
                              hex("00 00 00 00 00 E0 6F 40") +                         // CorTexto 255
                              hex("00 00 00 E0 FF FF 6F 41") +                         // 16777215
                              f64(8421504) + text("Verdana", 50) +
                              hex("08 00 FF FF 00 00 FF FF FF FF FF FF 03 00") +
                              text("BVX1.tmp", 50) + text("Linha2", 100);
  ASSERT_EQ(expected.size(), 474);
  EXPECT_EQ(got.toHex(' '), expected.toHex(' '));
}

TEST_F(Spool, AppendsToTheEmptyTempFileAndCutsLongTexts) {
  const QString spool = NomeFicheiroTemp();  // exists, empty, mode 0600
  impressao::GravarElemento(QString(250, u'a'), 0, 0, 1, 1, 0, 0, 0, 0, QString(60, u'f'), 9, 0, 0, 0, 0, 0, 1,
                 spool, QString(120, u'c'));
  escrever(spool, 1, "segundo");
  FecharSpoolEscrita();
  EXPECT_EQ(QFileInfo(spool).size(), 2 * 474);
  EXPECT_EQ(QFile::permissions(spool) & (QFile::ReadOther | QFile::ReadGroup), 0);
  const IndiceSpool ix = IndiceSpool::ler(spool);
  ASSERT_EQ(ix.contagem(), 2);
  const impressao::RegElementoImpressao e = ix.elemento(1);
  EXPECT_EQ(e.Texto, QString(200, u'a'));
  EXPECT_EQ(e.Fonte, QString(50, u'f'));
  EXPECT_EQ(e.Comando, QString(100, u'c'));
  EXPECT_EQ(ix.elemento(2).Texto, "segundo");
}

// A listing that failed before printing left its spool open: the next listing's
// elements must go into the next listing's own spool.
TEST_F(Spool, AnotherSpoolPathOpensTheNewFile) {
  const QString velho = NomeFicheiroTemp();
  const QString novo = NomeFicheiroTemp();
  escrever(velho, 1, "velho");
  EXPECT_EQ(QFileInfo(SpoolEmEscrita()).absoluteFilePath(), QFileInfo(velho).absoluteFilePath());
  escrever(novo, 1, "novo");
  escrever(novo, 2, "novo2");
  FecharSpoolEscrita();
  EXPECT_EQ(IndiceSpool::ler(velho).textosDaPagina(1), QStringList{"velho"});
  EXPECT_EQ(IndiceSpool::ler(novo).textosDaPagina(1), QStringList{"novo"});
  EXPECT_EQ(IndiceSpool::ler(novo).contagem(), 2);
  EXPECT_TRUE(SpoolEmEscrita().isEmpty());
}

TEST_F(Spool, UnwritableSpoolThrows) {
  EXPECT_THROW(escrever(pasta.path() + "/nao/existe/BVX1.tmp", 1, "x"), std::runtime_error);
}

// A full disk: the error names the spool and the system's reason, and the element that
// did not fit leaves no torn record behind.
TEST_F(Spool, FullDiskNamesTheFileAndTheReasonAndLeavesWholeElements) {
  const QString spool = NomeFicheiroTemp();
  std::string erro;
  {
    const calvtest::FullDisk limite(3 * 474 + 100);
    try {
      for (int i = 0; i < 10; ++i) escrever(spool, 1, QString::number(i));
    } catch (const std::runtime_error& e) {
      erro = e.what();
    }
  }
  ASSERT_FALSE(erro.empty());
  EXPECT_NE(erro.find(spool.toStdString()), std::string::npos) << erro;
  EXPECT_NE(erro.find(plat::razaoSistema(EFBIG).toStdString()), std::string::npos) << erro;
  EXPECT_TRUE(SpoolEmEscrita().isEmpty());
  EXPECT_EQ(QFileInfo(spool).size(), 3 * 474);
  // Space back: the next element follows the last whole one.
  escrever(spool, 1, "depois");
  FecharSpoolEscrita();
  const IndiceSpool ix = IndiceSpool::ler(spool);
  EXPECT_EQ(ix.textosDaPagina(1), (QStringList{"0", "1", "2", "depois"}));
}

// The same once the writer has reached its large batches: the spool holds every whole
// element that fitted, in order, and no torn one.
TEST_F(Spool, FullDiskDuringALongListingKeepsTheWholeElementsInOrder) {
  const QString spool = NomeFicheiroTemp();
  constexpr qint64 kLimite = 300 * 474 + 100;
  std::string erro;
  int escritos = 0;
  {
    const calvtest::FullDisk limite(kLimite);
    try {
      for (; escritos < 2000; ++escritos) escrever(spool, qint16(1 + escritos / 380), QString::number(escritos));
      impressao::ConcluirSpoolEscrita();
    } catch (const std::runtime_error& e) {
      erro = e.what();
    }
  }
  ASSERT_FALSE(erro.empty());
  EXPECT_NE(erro.find(spool.toStdString()), std::string::npos) << erro;
  EXPECT_NE(erro.find(plat::razaoSistema(EFBIG).toStdString()), std::string::npos) << erro;
  EXPECT_TRUE(SpoolEmEscrita().isEmpty());
  const qint64 tamanho = QFileInfo(spool).size();
  EXPECT_EQ(tamanho % 474, 0);
  EXPECT_LE(tamanho, kLimite);
  EXPECT_LE(tamanho / 474, escritos);
  const IndiceSpool ix = IndiceSpool::ler(spool);
  ASSERT_GT(ix.contagem(), 0);
  for (qint32 n = 1; n <= ix.contagem(); ++n) ASSERT_EQ(ix.elemento(n).Texto, QString::number(n - 1)) << n;
}

// Elements still buffered when the listing ends: ConcluirSpoolEscrita writes them and
// reports a failure as GravarElemento does; the readers' close (FecharSpoolEscrita)
// never throws and leaves whole elements only.
TEST_F(Spool, TheListingsEndReportsAFailedLastWrite) {
  for (const bool concluir : {true, false}) {
    SCOPED_TRACE(concluir);
    const QString spool = NomeFicheiroTemp();
    for (int i = 0; i < 3; ++i) escrever(spool, 1, QString::number(i));  // written: a new spool starts small
    ASSERT_EQ(QFileInfo(spool).size(), 3 * 474);
    for (int i = 3; i < 6; ++i) escrever(spool, 1, QString::number(i));
    std::string erro;
    {
      const calvtest::FullDisk limite(4 * 474 + 10);
      try {
        if (concluir) impressao::ConcluirSpoolEscrita();
        else FecharSpoolEscrita();
      } catch (const std::runtime_error& e) {
        erro = e.what();
      }
    }
    EXPECT_EQ(erro.empty(), !concluir);
    if (concluir) {
      EXPECT_NE(erro.find(spool.toStdString()), std::string::npos) << erro;
      EXPECT_NE(erro.find(plat::razaoSistema(EFBIG).toStdString()), std::string::npos) << erro;
    }
    EXPECT_TRUE(SpoolEmEscrita().isEmpty());
    EXPECT_EQ(IndiceSpool::ler(spool).textosDaPagina(1), (QStringList{"0", "1", "2", "3"}));
  }
}

// Whoever asks for a spool deletes it on every way out that does not hand it on: a
// listing that stops, a result nobody shows, a failure (reported with the reason).
TEST_F(Spool, AListingsSpoolIsDeletedUnlessAWindowKeepsIt) {
  MessageRecorder ui;
  QString solto, retido, falhado;
  {
    SpoolListagem a = SpoolListagem::novo();
    solto = a;
    escrever(a, 1, "aberto");  // still open for writing when the owner goes
    SpoolListagem b = SpoolListagem::novo();
    retido = b;
    impressao::ReterSpool(retido);
    SpoolListagem c = SpoolListagem::novo();
    falhado = c;
    escrever(c, 1, "x");
    EXPECT_EQ(c.falhou(std::runtime_error("Disco cheio")), "Disco cheio");
    EXPECT_TRUE(c.isEmpty());
    EXPECT_FALSE(QFile::exists(falhado));
    EXPECT_TRUE(SpoolEmEscrita().isEmpty());
    ASSERT_EQ(ui.texts().size(), 1u);
    EXPECT_TRUE(ui.texts()[0].contains("Disco cheio"));
    EXPECT_EQ(ui.last().icon, plat::vbExclamation);
    SpoolListagem d = SpoolListagem::novo();
    const QString entregue = d.entregar();
    EXPECT_TRUE(d.isEmpty());
    QFile::remove(entregue);
  }
  EXPECT_FALSE(QFile::exists(solto));
  EXPECT_TRUE(SpoolEmEscrita().isEmpty());
  EXPECT_TRUE(QFile::exists(retido));
  impressao::LibertarSpool(retido);
  QFile::remove(retido);
  EXPECT_TRUE(QDir(pasta.windowsFolder() + "/temp").entryList(QDir::Files).isEmpty());
}

// Inside a window's run the writer yields between elements; a handler reached from that
// yield, in no run of its own, writes without yielding (its window could go under it); once
// the run is asked to stop, nothing more of its listing is written.
TEST_F(Spool, InAWindowsRunTheWriterYieldsInItsOwnCodeOnlyAndStopsWithIt) {
  const int intervalo = plat::Yielder::defaultIntervalMs;
  plat::Yielder::defaultIntervalMs = 0;
  const auto repor = qScopeGuard([intervalo] {
    plat::AoCeder() = {};
    plat::Yielder::defaultIntervalMs = intervalo;
  });
  bool ocupado = false;
  int cedencias = 0;
  {
    const plat::RunGuard guarda(ocupado);
    const impressao::CorridaQueCede corrida(ocupado);
    plat::AoCeder() = [&] {
      if (cedencias++ > 0) return;
      escrever("BVX2.tmp", 1, "outra janela");
      escrever("BVX2.tmp", 1, "outra janela");
      plat::PararCorrida(ocupado);  // its window was asked to close
    };
    escrever("BVX1.tmp", 1, "primeiro");
    escrever("BVX1.tmp", 1, "segundo");
  }
  FecharSpoolEscrita();
  EXPECT_EQ(cedencias, 1);
  EXPECT_EQ(pasta.read("BVX1.tmp").size(), 474);
  EXPECT_EQ(pasta.read("BVX2.tmp").size(), 2 * 474);
}

TEST(NumeroPaginas, RoundsUp) {
  struct Caso {
    qint16 count, perPage, pages;
  };
  for (const Caso& c : {Caso{0, 40, 0}, Caso{1, 40, 1}, Caso{40, 40, 1}, Caso{41, 40, 2},
                        Caso{80, 40, 2}, Caso{81, 40, 3}, Caso{32767, 1, 32767}, Caso{5, 3, 2}})
    EXPECT_EQ(NumeroPaginas(c.count, c.perPage), c.pages) << c.count << "/" << c.perPage;
  EXPECT_THROW(NumeroPaginas(10, 0), std::domain_error);
  EXPECT_THROW(NumeroPaginas(-32768, -1), std::overflow_error);
}

TEST_F(Spool, IndexGroupsRecordsByPage) {
  const QString spool = NomeFicheiroTemp();
  escrever(spool, 1, "a");
  escrever(spool, 1, "b");
  escrever(spool, 2, "c");
  escrever(spool, 3, "d");
  escrever(spool, 2, "e");  // out of order
  FecharSpoolEscrita();
  const IndiceSpool ix = IndiceSpool::ler(spool);
  EXPECT_EQ(ix.paginas(), (QList<qint16>{1, 2, 3}));
  EXPECT_EQ(ix.ultimaPagina(), 3);
  EXPECT_EQ(ix.registos(2), (std::vector<qint32>{3, 5}));
  EXPECT_EQ(ix.textosDaPagina(2), (QStringList{"c", "e"}));
  EXPECT_TRUE(ix.registos(9).empty());
  EXPECT_EQ(ix.elemento(99).Texto, "");
  EXPECT_EQ(IndiceSpool::ler(pasta.file("falta.tmp")).contagem(), 0);
  EXPECT_FALSE(pasta.exists("falta.tmp"));
}

}  // namespace spool_test
