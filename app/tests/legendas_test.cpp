// Every window of the program's first modules, opened on the demo data at its design
// size: each caption, list text and grid heading fits the room it has in the fonts that
// stand in for the Windows ones (measured with the font metrics, not pixels), a grid
// wider than its view can be scrolled to its last column, and a disabled button looks
// disabled. With CALV_PNG_DIR set, each window (and each of its
// panels that start hidden) is saved there as a picture to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "accounts/mziv31b.h"
#include "accounts/ziv11.h"
#include "accounts/ziv12.h"
#include "accounts/ziv221.h"
#include "accounts/ziv41.h"
#include "accounts/ziv51.h"
#include "accounts/ziv58.h"
#include "accounts/ziv61.h"
#include "accounts/ziv62.h"
#include "app/acerca.h"
#include "app/dwnnet.h"
#include "app/ligacoes.h"
#include "app/ziv.h"
#include "assets/imb11.h"
#include "assets/imb31.h"
#include "assets/imb33.h"
#include "bank/bnk01.h"
#include "bank/bnk23.h"
#include "bank/bnk41.h"
#include "bank/bnk42.h"
#include "bank/bnk43.h"
#include "bank/bnk44.h"
#include "bank/bnk45.h"
#include "bank/bnkjuros.h"
#include "platform/hiddenlabel.h"
#include "cash/cax.h"
#include "cash/cax11.h"
#include "cash/cax32.h"
#include "cash/cax41.h"
#include "cash/cax42.h"
#include "cash/cax51.h"
#include "cash/cax59.h"
#include "cash/cax61.h"
#include "controls/txt/txt.h"
#include "controls/base/abrirjanela.h"
#include "controls/base/controlo.h"
#include "controls/botao/botao.h"
#include "controls/btimg/btimg.h"
#include "controls/base/registo.h"
#include "documents/rec41.h"
#include "platform/fonts.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "controls/testsupport/legendas.h"
#include "platform/units.h"
#include "printing/renderizador.h"
#include "printing/seeespera.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/celulas.h"
#include "printing/vabvx.h"
#include "app/tests/listagenslegendas.h"
#include "reports/ziv43b.h"
#include "reports/ziv44.h"
#include "reports/ziv46.h"

namespace legendas_test {

using namespace programa;

using namespace ctl;

using contas::ZIV61;
using contas::Ziv11;
using contas::Ziv12;
using contas::Ziv221;
using contas::Ziv41;
using contas::Ziv51;
using contas::Ziv58;
using contas::Ziv62;
using contas::mZiv31B;

using namespace banco;
using namespace documentos;
using namespace imobilizado;
using namespace calvtest;
using namespace caixa;

// Where a label's text is drawn, in its parent.
QRect rectTexto(const QLabel* l) {
  const QFontMetrics fm(l->font(), l);
  const int w = std::min(fm.horizontalAdvance(l->text()), l->width()), h = std::min(fm.height(), l->height());
  const Qt::Alignment a = l->alignment();
  const int x = a & Qt::AlignRight ? l->width() - w : a & Qt::AlignHCenter ? (l->width() - w) / 2 : 0;
  return QRect(l->x() + x, l->y() + (l->height() - h) / 2, w, h);
}

// The number badges of the title-styles sample cover no caption and no other badge.
QStringList sobrepostos(QWidget* janela) {
  QStringList out;
  const QList<QLabel*> labels = janela->findChildren<QLabel*>();
  QList<QLabel*> numeros, legendas;
  for (QLabel* l : labels) {
    if (l->objectName().startsWith(QLatin1String("Numero_"))) numeros << l;
    else if (!l->text().isEmpty() && l->parentWidget()->objectName() == QLatin1String("Amostra")) legendas << l;
  }
  for (QLabel* n : numeros) {
    for (QLabel* l : legendas)
      if (n->geometry().intersects(rectTexto(l))) out << n->objectName() + QStringLiteral(" over ") + l->text();
    for (QLabel* m : numeros)
      if (m != n && n->geometry().intersects(m->geometry())) out << n->objectName() + QStringLiteral(" over ") + m->objectName();
  }
  return out;
}

struct Janela {
  const char* nome;
  std::function<QWidget*()> abrir;
  int larguraTwips, alturaTwips;  // the size it is laid out for; 0 for its own fixed size
};

class Legendas : public testing::Test {
 protected:
  void SetUp() override {
    plat::registerFontSubstitutions();
    ctl::setFicheiroRegisto(registo_.filePath(QStringLiteral("controls.reg")));
    const QString erro = EscreverDadosDemo(pasta_);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  }
  void TearDown() override {
    DescarregarJanelas();
    ctl::setFicheiroRegisto({});
  }

  // Shows the window at its design size, saves it, then each hidden panel in turn.
  QStringList verTudo(QWidget* janela, const Janela& j) {
    janela->setWindowState(Qt::WindowNoState);
    janela->show();
    if (j.larguraTwips > 0) {
      janela->setWindowState(Qt::WindowNoState);
      janela->resize(plat::twipsToPixels(j.larguraTwips), plat::twipsToPixels(j.alturaTwips));
    }
    QApplication::processEvents();
    QStringList cortes;
    auto olhar = [&](const QString& sufixo) {
      const QImage img = janela->grab().toImage();  // paints, so every text is fitted
      const QString pasta = qEnvironmentVariable("CALV_PNG_DIR");
      if (!pasta.isEmpty()) img.save(QDir(pasta).filePath(QString::fromLatin1(j.nome) + sufixo + ".png"));
      cortes << TextosCortados(janela) << GrelhasSemRolamento(janela);
    };
    olhar(QString());
    for (QWidget* painel : janela->findChildren<ctl::Controlo*>(Qt::FindDirectChildrenOnly)) {
      if (painel->isVisibleTo(janela) || painel->width() <= 0 || painel->objectName().isEmpty()) continue;
      painel->show();
      painel->raise();
      olhar(u'_' + painel->objectName());
      painel->hide();
    }
    cortes.removeDuplicates();
    return cortes;
  }

  TempProgramFolder pasta_;
  QTemporaryDir registo_;
  MessageRecorder rec_;
};

// The grid check itself: columns a few pixels past the view are told unless a scroll bar
// the user can see reaches them.
TEST(GrelhasSemRolamento, ColumnsPastTheViewNeedAVisibleScrollBar) {
  for (const auto politica : {Qt::ScrollBarAlwaysOff, Qt::ScrollBarAsNeeded}) {
    QWidget janela;
    janela.setObjectName(QStringLiteral("Janela"));
    janela.resize(400, 200);
    auto* g = new plat::Grelha(&janela);
    g->setObjectName(QStringLiteral("Grid1"));
    g->setHorizontalScrollBarPolicy(politica);
    g->setGeometry(0, 0, 300, 150);
    g->setCols(3);
    g->setColWidth(-1, plat::pixelsToTwips(100));  // 300 px in a view a frame narrower
    janela.show();
    (void)janela.grab();  // lays the grid out; the scroll bar then shows on the next events
    QApplication::processEvents();
    const QStringList r = GrelhasSemRolamento(&janela);
    EXPECT_EQ(!r.isEmpty(), politica == Qt::ScrollBarAlwaysOff) << r.join(u'\n').toStdString();
    g->setColWidth(-1, plat::pixelsToTwips(90));
    (void)janela.grab();
    EXPECT_TRUE(GrelhasSemRolamento(&janela).isEmpty());
  }
}

TEST_F(Legendas, EveryWindowShowsItsTextsWhole) {
  const Janela janelas[] = {
      {"ZIV", [] { return new ZIV; }, 0, 0},
      {"Acerca", [] { return new Acerca; }, 0, 0},
      {"DwnNet", [] { return new DwnNet; }, 0, 0},
      {"SeeEspera", [] { return new impressao::SeeEspera; }, 0, 0},
      {"Ziv11", [] { return new Ziv11; }, 9600, 7200},
      {"Ziv12", [] { return new Ziv12; }, 9600, 7200},
      {"Ziv221", [] { return new Ziv221; }, 0, 0},
      {"Ziv41", [] { return new Ziv41; }, 9600, 7200},
      {"Ziv62", [] { return new Ziv62; }, 9600, 7200},
      {"ZIV61", [] { return new ZIV61; }, 0, 0},
      {"Ziv51", [] { return new Ziv51; }, 0, 0},
      {"Ziv58", [] { return new Ziv58; }, 0, 0},
      {"mZiv31B", [] { return new mZiv31B; }, 0, 0},
      {"Cax", [] { return new Cax; }, 0, 0},
      {"Cax11", [] { return new Cax11; }, 0, 0},
      {"Cax32", [] { return new Cax32; }, 12000, 9000},
      {"Cax33", [] { return new Cax33; }, 12000, 9000},
      {"Cax41", [] { return new Cax41; }, 0, 0},
      {"Cax42", [] { return new Cax42; }, 9600, 7200},
      {"Cax42_Maio",
       [] {
         // The demo data's month, computed (the chart's texts are a picture).
         auto* w = new Cax42;
         w->Combo1->setCurrentIndex(4);
         w->Txt3->setTexto(QStringLiteral("2024"));
         w->Botao8_Click();
         return w;
       },
       9600, 7200},
      {"Cax32_Dia",
       [] {
         auto* w = new Cax32;
         w->Txt1->setTexto(QStringLiteral("20-05-2024"));
         w->Botao1_Click();
         return w;
       },
       12000, 9000},
      {"Cax51", [] { return new Cax51; }, 0, 0},
      {"Cax59", [] { return new Cax59; }, 0, 0},
      {"Cax61", [] { return new Cax61; }, 0, 0},
      // States a window reaches only with data: the notice of a NIB that fails, and a
      // document shown with its lines (the largest total of the quarter).
      {"BNK01_NIB",
       [] {
         auto* w = new BNK01;
         w->show();
         QApplication::processEvents();  // the account list opens once shown
         w->BtImg2_Click();
         w->Botao6_Click();
         w->Txt2->setTexto(QStringLiteral("0001"));
         w->Txt13->setTexto(QStringLiteral("0001"));
         w->Txt14->setTexto(QStringLiteral("00000000001"));
         w->Txt14_LostFocus();
         return w;
       },
       0, 0},
      {"Rec41_Doc",
       [] {
         auto* w = new Rec41;
         w->Txt4->setTexto(QStringLiteral("01-01-2024"));
         w->Txt5->setTexto(QStringLiteral("20-05-2024"));
         w->Botao2_Click();
         int maior = 1;
         for (int r = 1; r < w->Grid2->Rows(); ++r)
           if (plat::parseNumber(w->Grid2->TextMatrix(r, 9)) > plat::parseNumber(w->Grid2->TextMatrix(maior, 9))) maior = r;
         w->Grid2->setRow(maior);
         w->BtImg1_Click(0);
         return w;
       },
       9600, 7200},
  };
  for (const Janela& j : janelas) {
    SCOPED_TRACE(j.nome);
    QPointer<QWidget> w = j.abrir();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    const QStringList cortes = verTudo(w, j);
    EXPECT_TRUE(cortes.isEmpty()) << cortes.join(u'\n').toStdString();
    const QStringList tapados = sobrepostos(w);
    EXPECT_TRUE(tapados.isEmpty()) << tapados.join(u'\n').toStdString();
    delete w;
  }

  // Then every window the program opens, as a user reaches it: each enabled entry of the
  // main window's menus and buttons, and of each module window's menus, at the size it
  // opens with.
  ZIV z;
  LigarJanelas(z);
  QSet<QString> vistas;
  auto novas = [](const QSet<QWidget*>& antes) {
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && !antes.contains(w) && !w->objectName().isEmpty()) out << w;
    return out;
  };
  auto abertas = [] {
    QSet<QWidget*> s;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) s.insert(w);
    return s;
  };
  auto olharNovas = [&](const QSet<QWidget*>& antes, const QString& entrada, bool fechar) {
    QList<QWidget*> abriu = novas(antes);
    for (QWidget* w : abriu) {
      if (vistas.contains(w->objectName())) continue;
      vistas.insert(w->objectName());
      SCOPED_TRACE((entrada + QStringLiteral(" -> ") + w->objectName()).toStdString());
      QPointer<QWidget> vivo(w);
      const QByteArray nome = w->objectName().toUtf8();
      const Janela comNome{nome.constData(), {}, 0, 0};
      const QStringList cortes = verTudo(w, comNome);
      EXPECT_TRUE(cortes.isEmpty()) << cortes.join(u'\n').toStdString();
      if (fechar && vivo) vivo->close();
    }
    QApplication::processEvents();
    return abriu;
  };
  auto entradasDe = [](QWidget* janela) {
    QList<QAction*> out;
    std::function<void(QMenu*)> percorrer = [&](QMenu* m) {
      for (QAction* a : m->actions()) {
        if (a->isSeparator() || !a->isVisible() || !a->isEnabled()) continue;
        if (a->menu()) percorrer(a->menu());
        else out << a;
      }
    };
    for (QMenuBar* barra : janela->findChildren<QMenuBar*>())
      for (QAction* a : barra->actions())
        if (a->menu() && a->isVisible() && a->isEnabled()) percorrer(a->menu());
    return out;
  };
  // Entries that end the program or a module rather than open a window.
  const QStringList fins{QStringLiteral("Sair"), QStringLiteral("Sair do Sistema"), QStringLiteral("Sair da Caixa"),
                         QStringLiteral("Sair dos Bancos"), QStringLiteral("Sair dos Recibos"),
                         QStringLiteral("Sair do Imobilizado")};
  for (QAction* a : entradasDe(&z)) {
    if (fins.contains(a->text())) continue;
    const QSet<QWidget*> antes = abertas();
    a->trigger();
    QApplication::processEvents();
    olharNovas(antes, a->text(), true);
  }
  for (int i = 1; i <= 5; ++i) {
    const QSet<QWidget*> antes = abertas();
    z.Botao_Click(i);
    QApplication::processEvents();
    for (QWidget* modulo : olharNovas(antes, z.Botao(i)->Caption(), false)) {
      for (QAction* a : entradasDe(modulo)) {
        if (fins.contains(a->text())) continue;
        const QSet<QWidget*> antesDela = abertas();
        a->trigger();
        QApplication::processEvents();
        olharNovas(antesDela, a->text(), true);
      }
    }
  }
  EXPECT_GT(vistas.size(), 60);
}

// Every listing the program prints, run on the demo data into the preview: each text cell
// shows whole at its own font (printing/testsupport/celulas.h). With CALV_PNG_DIR set, the
// first and last page of each are saved there as pictures to look at.
TEST_F(Legendas, EveryListingPrintsItsCellsWhole) {
  FixedClock relogio{2024, 5, 20};
  std::vector<Listagem> listagens = ListagensTerceiros();
  const std::vector<Listagem> outras = ListagensModulos();
  listagens.insert(listagens.end(), std::begin(outras), std::end(outras));
  const QString pastaPng = qEnvironmentVariable("CALV_PNG_DIR");
  for (const Listagem& l : listagens) {
    SCOPED_TRACE(l.nome);
    std::unique_ptr<QWidget> janela(l.imprimir());
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    impressao::VaBvx* v = impressao::VaBvx::instancia();
    ASSERT_TRUE(v) << rec_.texts().join(u'\n').toStdString();
    const impressao::IndiceSpool indice = impressao::IndiceSpool::ler(v->Directorio->caption());
    EXPECT_GT(indice.contagem(), 0);
    const QStringList cortes = CelulasCortadas(indice);
    EXPECT_TRUE(cortes.isEmpty()) << cortes.join(u'\n').toStdString();
    if (!pastaPng.isEmpty()) {
      double largura = 0;
      for (const impressao::RegElementoImpressao& e : indice.elementos()) largura = std::max({largura, e.X1, e.X2});
      const QSizeF papel = largura > 21.5 ? QSizeF(29.7, 21) : QSizeF(21, 29.7);
      for (const qint16 p : {qint16(1), indice.ultimaPagina()})
        impressao::DesenharPaginaImagem(indice, p, papel, 150, 0)
            .save(QDir(pastaPng).filePath(QStringLiteral("%1_p%2.png").arg(QString::fromLatin1(l.nome)).arg(p)));
    }
    v->Botao3_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace legendas_test
