// The help archive as built: every page the program asks for is there, under "ajuda/",
// and reads through the program's RTF reader into Portuguese text.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <optional>

#include "app/ajudar2.h"
#include "app/ajudas.h"
#include "app/ligacoes.h"
#include "app/rtf.h"
#include "app/ziv.h"
#include "controls/base/abrirjanela.h"
#include "controls/base/controlo.h"
#include "controls/base/registo.h"
#include "platform/colors.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/zip.h"

TEST(AjudaZip, HoldsEveryPageAndEachReads) {
  QStringList esperadas;
  for (int k = 0; k <= 15; ++k) esperadas << QStringLiteral("ajuda/ziv%1.rtf").arg(k);
  esperadas << "ajuda/bnk01.rtf" << "ajuda/rec11.rtf" << "ajuda/rec61.rtf";
  QString erro;
  QStringList nomes = plat::zipEntryNames(CALV_AJUDA_ZIP, &erro);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  nomes.sort();
  esperadas.sort();
  EXPECT_EQ(nomes, esperadas);

  // Unpacked as MostrarAjuda installs it: only entries under "ajuda".
  calvtest::TempProgramFolder pasta;
  plat::UnzipOptions opts;
  opts.intoFolder = kPastaAjuda;
  const plat::UnzipResult r = plat::unzipArchive(CALV_AJUDA_ZIP, pasta.path(), opts);
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  for (const QString& n : esperadas) {
    QTextDocument doc;
    ASSERT_TRUE(rtf::carregarFicheiroRtf(pasta.file(n), &doc, &erro)) << n.toStdString();
    const QString texto = doc.toPlainText();
    EXPECT_GT(texto.size(), 150) << n.toStdString();
    // No escape or control word leaks into the text.
    EXPECT_FALSE(texto.contains('\\')) << n.toStdString();
    EXPECT_FALSE(texto.contains('{')) << n.toStdString();
    // The title: centred, bold, first line.
    const QTextBlock titulo = doc.begin();
    EXPECT_TRUE(titulo.blockFormat().alignment() & Qt::AlignHCenter) << n.toStdString();
  }
  // Accented letters come back from the cp1252 escapes.
  QTextDocument doc;
  ASSERT_TRUE(rtf::carregarFicheiroRtf(pasta.file("ajuda/ziv0.rtf"), &doc));
  EXPECT_TRUE(doc.toPlainText().startsWith(QStringLiteral("Visão geral do sistema")));
  EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("associação")));
}

// A real page in the help window: the sheet over the backdrop, the page in the box.
// With CALV_PNG set the picture is saved there to look at.
TEST(AjudaZip, PageShowsInTheHelpWindow) {
  calvtest::TempProgramFolder pasta;
  calvtest::MessageRecorder rec;
  plat::UnzipOptions opts;
  opts.intoFolder = kPastaAjuda;
  ASSERT_TRUE(plat::unzipArchive(CALV_AJUDA_ZIP, pasta.path(), opts).ok);
  QWidget chamador;
  ASSERT_TRUE(AbrirJanelaAjuda(pasta.file("ajuda/ziv0.rtf"), &chamador));
  Ajudar2* w = JanelaAjudaAberta();
  ASSERT_NE(w, nullptr);
  const QImage img = w->grab().toImage();
  if (!qEnvironmentVariableIsEmpty("CALV_PNG")) img.save(qEnvironmentVariable("CALV_PNG"));
  // The sheet's colour between the toolbar and the box; the box white at its foot.
  EXPECT_EQ(img.pixelColor(200, 85), plat::oleColor(0x00D0E6EC));
  EXPECT_EQ(img.pixelColor(200, 530), QColor(Qt::white));
  EXPECT_TRUE(w->RTF1()->toPlainText().startsWith(QStringLiteral("Visão geral do sistema")));
  w->Label2_Click();
  EXPECT_TRUE(chamador.isEnabled());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What the pages say is there, or not yet, against the main window as linked: a page
// that says an entry is disabled fails here once its window comes, and needs rewriting.
TEST(AjudaZip, PagesMatchTheMainWindow) {
  calvtest::TempProgramFolder pasta;
  QTemporaryDir registo;
  ctl::setFicheiroRegisto(registo.filePath(QStringLiteral("controls.reg")));
  ctl::acrescentarPastaControlos(QStringLiteral(CALV_PASTA_CONTROLOS));
  calvtest::MessageRecorder rec;
  plat::UnzipOptions opts;
  opts.intoFolder = kPastaAjuda;
  ASSERT_TRUE(plat::unzipArchive(CALV_AJUDA_ZIP, pasta.path(), opts).ok);
  {
    ZIV z;
    LigarJanelas(z);
    auto activo = [&z](const QString& nome) -> std::optional<bool> {
      if (QAction* a = z.itemMenu(nome)) return a->isEnabled();
      for (int i = 1; i <= 6; ++i)
        if (z.Botao(i) && z.Botao(i)->objectName() == nome) return z.Botao(i)->isEnabled();
      return std::nullopt;
    };
    struct Afirmacao {
      const char* pagina;
      const char* trecho;  // the sentence that says it
      QStringList controlos;
      bool activos;
    };
    const QStringList parametros{"Ziv026", "Ziv020", "Ziv021", "Ziv022", "Ziv025",
                                 "Ziv023", "Ziv024", "Ziv028", "Ziv029"};
    const QStringList mapas{"Ziv046", "Ziv047",  "Ziv048",  "ziv0422", "Ziv0423",
                            "Ziv0424b", "ziv0421", "Ziv0424", "Ziv044", "Ziv049a",
                            "Ziv043B",  "ziv049Y", "ziv049X", "ziv049z", "ziv049zb"};
    const Afirmacao afirmacoes[] = {
        {"ziv0", "O botão Imobilizado, na barra da direita, abre o módulo de Imobilizado", {"Botao5"}, true},
        {"ziv0", "o botão Recibos abre o módulo de Recibos", {"Botao4"}, true},
        {"ziv0", "o botão Terceiros abre o módulo de Terceiros", {"Botao3"}, true},
        {"ziv0", "o botão Bancos abre o módulo de Bancos", {"Botao2"}, true},
        {"ziv0", "O botão Caixa abre o módulo de Caixa", {"Botao1"}, true},
        {"ziv0", "Nesta versão já funcionam o plano de contas",
         {"Ziv011", "Ziv012", "Ziv041", "ziv061", "ziv062", "Ziv051", "Ziv058"}, true},
        {"ziv1", "A introdução de receitas e despesas (menu Movimentos)", {"Ziv031"}, false},
        {"ziv1", "as definições do menu Parâmetros ainda não existem", parametros, false},
        {"ziv2", "(Parâmetros, Definir Cores do Plano de Contas) ainda não existe", {"Ziv022"}, false},
        {"ziv2", "Utilitários, Indexar Contas volta a calculá-los", {"Ziv051"}, true},
        {"ziv3", "As janelas do menu Parâmetros", parametros, false},
        {"ziv4", "Definir Funcionarios e Definir Niveis de Acesso", {"Ziv023", "Ziv024"}, false},
        {"ziv5", "Em Anulações, Anular um Registo no Diário", {"ziv061"}, true},
        {"ziv5", "Em Anulações, Consultar Registos Anulados", {"ziv062"}, true},
        {"ziv6", "Utilitários, Limpeza de Ficheiros apaga", {"Ziv058"}, true},
        {"ziv7", "No menu Utilitários, Efectuar Cópias de Segurança copia os ficheiros", {"Ziv053", "ziv054"}, true},
        {"ziv9", "o balanço e as variações do balancete por meses e nos últimos anos já funcionam", mapas, true},
        {"ziv9", "Em Consultas e Listagens, Diário de Movimentos", {"Ziv041"}, true},
        {"ziv10", "O botão Caixa da janela principal abre o módulo de Caixa", {"Botao1"}, true},
        {"ziv11", "O botão Bancos da janela principal abre o módulo de Bancos", {"Botao2"}, true},
        {"ziv12", "O botão Terceiros da janela principal abre o módulo de Terceiros", {"Botao3"}, true},
        {"ziv13", "O botão Recibos da janela principal abre o módulo de Recibos", {"Botao4"}, true},
        {"ziv13", "a entrada Definir Documentos do menu Parâmetros estão desativados", {"Ziv021"}, false},
        {"ziv14", "O botão Imobilizado da janela principal abre o módulo de Imobilizado", {"Botao5"}, true},
        {"bnk01", "o botão Bancos da janela principal abre esse módulo", {"Botao2"}, true},
        {"rec11", "O botão Recibos da janela principal abre o módulo de Recibos", {"Botao4"}, true},
        {"rec11", "Configurar cabeçalho dos documentos abre o desenhador do cabeçalho", {}, true},
    };
    for (const Afirmacao& a : afirmacoes) {
      SCOPED_TRACE(std::string(a.pagina) + ": " + a.trecho);
      QTextDocument doc;
      ASSERT_TRUE(rtf::carregarFicheiroRtf(pasta.file(QStringLiteral("ajuda/%1.rtf").arg(a.pagina)), &doc));
      EXPECT_TRUE(doc.toPlainText().simplified().contains(QString::fromUtf8(a.trecho)));
      for (const QString& c : a.controlos) {
        const std::optional<bool> estado = activo(c);
        ASSERT_TRUE(estado.has_value()) << c.toStdString();
        EXPECT_EQ(*estado, a.activos) << c.toStdString();
      }
    }
    DescarregarJanelas();
  }
  ctl::setFicheiroRegisto({});
}
