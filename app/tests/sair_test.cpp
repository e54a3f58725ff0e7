// Leaving the program while a window's run goes on: the main window is closed at the run's
// first yield; the quit waits for the run's end, then closes every window through its own
// close and ends the program. Every window whose run yields is tried, on a small demo set.
// Run under the sanitizer build, a window freed under its run is a use after free.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "accounts/ziv11.h"
#include "accounts/ziv12.h"
#include "accounts/ziv41.h"
#include "accounts/ziv51.h"
#include "app/tests/listagenslegendas.h"
#include "app/ziv.h"
#include "backup/copias.h"
#include "backup/reps1.h"
#include "bank/bnk42.h"
#include "cash/cax32.h"
#include "controls/base/abrirjanela.h"
#include "controls/base/controlo.h"
#include "controls/base/registo.h"
#include "controls/txt/txt.h"
#include "janelas/janelatrabalho.h"
#include "janelas/rotaimpressao.h"
#include "labels/selecaoetiquetas.h"
#include "platform/fonts.h"
#include "platform/grelha.h"
#include "platform/programfolder.h"
#include "platform/sinais.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/yield.h"
#include "printing/entregaimpressao.h"
#include "printing/impressora.h"
#include "printing/renderizador.h"
#include "printing/spool.h"
#include "printing/testsupport/previsualizacao.h"
#include "printing/vabvx.h"
#include "reports/molduraresumo.h"
#include "reports/listagemresumo.h"
#include "reports/ziv421.h"
#include "reports/ziv422.h"
#include "reports/ziv424b.h"
#include "reports/ziv49a.h"
#include "reports/ziv49x.h"
#include "reports/ziv49y.h"
#include "reports/ziv49z.h"
#include "terceiros/trc61.h"

namespace sair_test {

using namespace programa;

using namespace ctl;

using namespace calvtest;
using namespace caixa;
using namespace relatorios;

// A run of a window: it opens the window (its load may already run) and starts the run.
struct Corrida {
  const char* nome;
  std::function<QWidget*()> correr;
  bool cede = true;  // false: it may run through without a yield (some listings do)
};

// A window opened as the program opens it, then its run started.
template <class W>
Corrida corrida(const char* nome, std::function<void(W&)> iniciar) {
  return {nome, [nome, iniciar] {
            W* w = AbrirJanela<W>(QString::fromLatin1(nome));
            if (w) iniciar(*w);
            return static_cast<QWidget*>(w);
          }};
}

// How a window is closed while it runs: Alt+F4, its "Voltar", or the program's quit.
enum class Fecho { AltF4, Voltar, SairDoPrograma };

class Sair : public testing::Test {
 protected:
  // Every window that writes a listing for its preview, or for the printer, closed by
  // `fecho` while it writes.
  void fecharDuranteAsListagens(Fecho fecho, janelas::Rota rota = janelas::Rota::Previsualizar);

  void SetUp() override {
    plat::registerFontSubstitutions();
    ctl::setFicheiroRegisto(registo_.filePath(QStringLiteral("controls.reg")));
    const QString erro = EscreverDadosDemo(pasta_);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    intervalo_ = plat::Yielder::defaultIntervalMs;
    plat::Yielder::defaultIntervalMs = 0;  // every run yields at its first step
    z_ = std::make_unique<ZIV>();
    z_->setWindowState(Qt::WindowNoState);
    z_->terminar = [this] { ++terminou_; };
    z_->show();
  }
  void TearDown() override {
    plat::AoCeder() = {};
    plat::Yielder::defaultIntervalMs = intervalo_;
    DescarregarJanelas();
    z_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ctl::setFicheiroRegisto({});
  }

  // The windows that show, but the main one.
  QStringList visiveis() const {
    QStringList out;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != z_.get() && w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
        out << w->objectName();
    return out;
  }

  // Closes the main window at the run's first yield, and checks the quit waits for the
  // run and then closes every window and ends the program once.
  void sairDurante(const Corrida& c) {
    SCOPED_TRACE(c.nome);
    int cedencias = 0, terminouDurante = 0;
    terminou_ = 0;
    gancho_ = [&] {
      if (cedencias++ == 0) z_->close();
      terminouDurante += terminou_;
    };
    armar();
    QPointer<QWidget> w = c.correr();
    plat::AoCeder() = {};
    EXPECT_EQ(terminouDurante, 0);
    EXPECT_EQ(terminou_, 0) << "the quit did not wait for the run's end";
    EXPECT_TRUE(w) << "the window went under its run";
    if (cedencias == 0) {
      EXPECT_FALSE(c.cede) << "the run did not yield";
      z_->close();  // after it, then
    }
    EXPECT_TRUE(QTest::qWaitFor([this] { return terminou_ > 0; }, 10000));
    EXPECT_EQ(terminou_, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w) << "the window was not closed";
    EXPECT_FALSE(impressao::VaBvx::instancia());
    EXPECT_TRUE(visiveis().isEmpty()) << visiveis().join(u' ').toStdString();
    EXPECT_TRUE(z_->isVisible());
    DescarregarJanelas();
  }

  // A window's print through its route label, the hook armed once the window is loaded.
  template <class W>
  Corrida impressaoCarregada(const char* nome, plat::RotuloOculto* W::*rota, const char* caption) {
    return {nome, [this, nome, rota, caption]() -> QWidget* {
              plat::AoCeder() = {};
              W* w = AbrirJanela<W>(QString::fromLatin1(nome));
              if (!w) return nullptr;
              armar();
              return imprimirPor(w, rota, caption);
            }};
  }

  // From here on, each yield goes through the hook of the case.
  void armar() { plat::AoCeder() = gancho_; }

  std::function<void()> gancho_;
  TempProgramFolder pasta_;
  QTemporaryDir registo_, fora_;
  MessageRecorder rec_;
  FixedClock relogio_{2024, 5, 20};
  std::unique_ptr<ZIV> z_;
  int terminou_ = 0;
  int intervalo_ = 50;
};

// With nothing running, the quit closes every window through its close (a window's
// closing steps run: the preview deletes its spool) and ends the program at once.
TEST_F(Sair, WithNothingRunningEveryWindowClosesThroughItsClose) {
  std::unique_ptr<QWidget> janela(ListagensModulos().front().imprimir());
  ASSERT_TRUE(impressao::VaBvx::instancia());
  const QString spool = impressao::VaBvx::instancia()->Directorio->caption();
  ASSERT_TRUE(QFile::exists(spool));
  AbrirJanela<contas::Ziv51>(QStringLiteral("Ziv51"));
  z_->close();
  EXPECT_EQ(terminou_, 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(JanelaAberta(QStringLiteral("Ziv51")));
  EXPECT_FALSE(impressao::VaBvx::instancia());
  EXPECT_FALSE(QFile::exists(spool));
  EXPECT_TRUE(z_->isVisible());
}

// A window that keeps itself open when asked, with nothing running, keeps the program:
// it is asked twice (a window may close its own way after a turn of events), and a later
// quit asks again.
class Teimosa : public QWidget {
 public:
  int pedidos = 0;
  bool deixa = false;
 protected:
  void closeEvent(QCloseEvent* e) override {
    ++pedidos;
    if (deixa) e->accept();
    else e->ignore();
  }
};

TEST_F(Sair, AWindowThatRefusesItsCloseKeepsTheProgram) {
  auto* t = new Teimosa;
  t->setObjectName(QStringLiteral("Teimosa"));
  AbrirJanela(QStringLiteral("Teimosa"), [t] { return t; });
  z_->close();
  EXPECT_TRUE(QTest::qWaitFor([t] { return t->pedidos >= 2; }, 5000));
  EXPECT_EQ(terminou_, 0);
  // The quit has given up: the next one is a quit of its own.
  t->deixa = true;
  z_->close();
  EXPECT_EQ(t->pedidos, 3);
  EXPECT_EQ(terminou_, 1);
}

TEST_F(Sair, ClosingTheMainWindowDuringARunWaitsForItsEnd) {
  // The backup's own folder outside the program folder, for the restore.
  const QString copia = fora_.filePath(QStringLiteral("copia"));
  QDir().mkpath(copia);
  for (const char* f : {"ziv_base.db_", "ziv_his.db_"})
    QFile::copy(pasta_.file(QString::fromLatin1(f)), copia + u'/' + QString::fromLatin1(f));

  std::vector<Corrida> casos = {
      corrida<Cax33>("Cax33",
                     [](Cax33& w) {
                       w.Txt1->setTexto(QStringLiteral("01-01-2024"));
                       w.Txt2->setTexto(QStringLiteral("20-05-2024"));
                       w.Botao1_Click();
                     }),
      corrida<Cax33>("Cax33_Folha",
                     [this](Cax33& w) {
                       plat::AoCeder() = {};
                       w.Txt1->setTexto(QStringLiteral("01-01-2024"));
                       w.Txt2->setTexto(QStringLiteral("20-05-2024"));
                       w.Botao1_Click();
                       armar();
                       imprimirPor(&w, &Cax33::Label7, "0");
                     }),
      corrida<contas::Ziv51>("Ziv51", [](contas::Ziv51& w) { w.Botao1_Click(); }),
      // The charts' prints on the printer, their windows loaded first (the definition
      // tree's load yields too).
      impressaoCarregada<contas::Ziv11>("Ziv11", &contas::Ziv11::Label2, "0"),
      impressaoCarregada<contas::Ziv12>("Ziv12", &contas::Ziv12::Label2, "1"),
      corrida<terceiros::TRC61>("TRC61", [](terceiros::TRC61& w) { w.Botao2_Click(); }),
      corrida<copias::Copias>("Copias",
                              [](copias::Copias& w) {
                                w.Botao3_Click();
                                w.Botao7_Click();
                              }),
      corrida<copias::reps1>("reps1",
                             [copia](copias::reps1& w) {
                               w.definirCaminhoDir1(copia);
                               w.Botao9_Click();
                               w.Botao7_Click();
                             }),
      corrida<Ziv49Y>("Ziv49Y", [](Ziv49Y& w) { w.Botao3_Click(); }),
      corrida<Ziv49X>("Ziv49X", [](Ziv49X& w) { w.Botao3_Click(); }),
      corrida<Ziv49Z>("Ziv49Z",
                      [](Ziv49Z& w) {
                        w.Txt1->setTexto(QStringLiteral("20-05-2024"));
                        w.Botao3_Click();
                      }),
      corrida<Ziv49ZB>("Ziv49ZB",
                       [](Ziv49ZB& w) {
                         w.Txt1->setTexto(QStringLiteral("20-05-2024"));
                         w.Botao3_Click();
                       }),
      corrida<Ziv422>("Ziv422", [](Ziv422& w) { w.Botao2_Click(); }),
      corrida<Ziv423>("Ziv423", [](Ziv423& w) { w.Botao2_Click(); }),
      corrida<Ziv424b>("Ziv424b", [](Ziv424b& w) { w.Botao2_Click(); }),
      corrida<Ziv421>("Ziv421", [](Ziv421& w) { w.Botao2_Click(); }),
      corrida<Ziv424>("Ziv424", [](Ziv424& w) { w.Botao2_Click(); }),
      {"Trc39",
       [] {
         QWidget* w = AbrirJanela(QStringLiteral("Trc39"), [] {
           return new etiquetas::SelecaoEtiquetas(etiquetas::DefinicaoTrc39());
         });
         auto* s = static_cast<etiquetas::SelecaoEtiquetas*>(w);
         s->Grid1->setRow(1);
         s->Grid1_DblClick();
         s->Botao2_Click();
         s->Botao10_Click();
         return w;
       }},
  };
  // Every listing printed into the preview: the window loaded, its query and its print
  // run as the caption check has them. Each yields as it is written, but the colour sample:
  // one page written in no run.
  std::vector<Listagem> listagens = ListagensTerceiros();
  for (const Listagem& l : ListagensModulos()) listagens.push_back(l);
  for (const Listagem& l : listagens) {
    const bool cede = QLatin1String(l.nome) != QLatin1String("BNK23_Cores");
    casos.push_back({l.nome, [l] { return AbrirJanela(QString::fromLatin1(l.nome), [l] { return l.imprimir(); }); }, cede});
  }

  // The preview's own print ("Impressora"), which yields page by page: the listing made
  // first, then the print with the hook armed.
  if (!ListagensModulos().empty()) {
    const Listagem primeira = ListagensModulos().front();
    casos.push_back({"VaBvx_Impressora", [this, primeira]() -> QWidget* {
                       plat::AoCeder() = {};
                       AbrirJanela(QString::fromLatin1(primeira.nome), [&primeira] { return primeira.imprimir(); });
                       impressao::VaBvx* v = impressao::VaBvx::instancia();
                       if (!v) return nullptr;
                       armar();
                       v->imprimirPaginas(1, 2);
                       return v;
                     }});
  }

  for (const Corrida& c : casos) sairDurante(c);

  // The backup ran to its end: its numbered folder is whole and no partial copy is left.
  EXPECT_TRUE(QFile::exists(pasta_.path() + QStringLiteral("/Cópia de Segurança 01/Backup.lst")));
  QStringList parciais;
  for (QDirIterator it(pasta_.path(), {QStringLiteral(".copia-*")}, QDir::AllEntries | QDir::Hidden,
                       QDirIterator::Subdirectories);
       it.hasNext();)
    parciais << it.next();
  EXPECT_TRUE(parciais.isEmpty()) << parciais.join(u' ').toStdString();
}

// The "Voltar" button of `w` that a user can press now, or none.
QWidget* botaoVoltar(QWidget* w) {
  for (ctl::Controlo* c : w->findChildren<ctl::Controlo*>())
    if (c->Caption().trimmed() == QLatin1String("Voltar") && c->isVisible() && c->isEnabled()) return c;
  return nullptr;
}

// Every window that writes a listing for its preview, closed (Alt+F4, "Voltar" or the
// program's quit) at the first yield while its spool is written, and again at the last
// moment (the close waits in the event queue while the preview loads, as a close does that
// comes after the run's last yield): the run stops there, the window goes once it is over
// (the quit then ends the program), and no preview opens for a window that is gone; its
// spool is closed and deleted. On the printer's route no job is
// handed over and no temporary PDF is left, whether the window is closed while its listing
// is written or while it is drawn for the printer.
// A window whose "Voltar" is refused while it runs stays, and its listing goes on to its
// preview; the maps' "Voltar" is a close.
void Sair::fecharDuranteAsListagens(Fecho fecho, janelas::Rota rota) {
  std::vector<Listagem> listagens = ListagensTerceiros();
  for (const Listagem& l : ListagensModulos()) listagens.push_back(l);
  // The summaries' listings run in their print panel.
  auto resumo = [](const char* nome, std::function<QWidget*()> abrir) {
    return Listagem{nome, std::move(abrir),
                    [](QWidget* w) {
                      auto* m = static_cast<MolduraResumo*>(w);
                      m->Botao9_Click();
                      m->painel->Botao7_Click();
                    },
                    [](QWidget* w) {
                      auto* m = static_cast<MolduraResumo*>(w);
                      m->Botao9_Click();
                      m->painel->Botao5_Click();
                    }};
  };
  auto consultado = [](auto* w) {
    w->Botao2_Click();
    return w;
  };
  listagens.push_back(resumo("Ziv422", [consultado] { return consultado(new Ziv422); }));
  listagens.push_back(resumo("Ziv423", [consultado] { return consultado(new Ziv423); }));
  listagens.push_back(resumo("Ziv421", [consultado] { return consultado(new Ziv421); }));
  listagens.push_back(resumo("Ziv424", [consultado] { return consultado(new Ziv424); }));
  listagens.push_back(resumo("Ziv424b", [consultado] { return consultado(new Ziv424b); }));
  listagens.push_back(porRota<Ziv49Y>("Ziv49Y", [](Ziv49Y& w) { w.Botao3_Click(); }, &Ziv49Y::Label19, "0"));
  listagens.push_back(porRota<Ziv49X>("Ziv49X", [](Ziv49X& w) { w.Botao3_Click(); }, &Ziv49X::Label20, "0"));
  const auto variacao = [](auto& w) {
    w.Txt1->setTexto(QStringLiteral("20-05-2024"));
    w.Botao3_Click();
  };
  listagens.push_back(porRota<Ziv49Z>("Ziv49Z_Tabela", variacao, &Ziv49Z::Label19, "0"));
  listagens.push_back(porRota<Ziv49Z>("Ziv49Z_Grafico", variacao, &Ziv49Z::Label1, "0"));
  listagens.push_back(porRota<Ziv49ZB>("Ziv49ZB_Tabela", variacao, &Ziv49ZB::Label19, "0"));
  listagens.push_back(porRota<Ziv49a>("Ziv49a_Horizontal",
                                      [](Ziv49a& w) {
                                        w.Txt1->setTexto(QStringLiteral("01-01-2024"));
                                        w.Txt2->setTexto(QStringLiteral("20-05-2024"));
                                        w.Botao1_Click();
                                      },
                                      &Ziv49a::Label9, "0"));
  listagens.push_back({"Trc39",
                       [] {
                         auto* s = new etiquetas::SelecaoEtiquetas(etiquetas::DefinicaoTrc39());
                         s->Grid1->setRow(1);
                         s->Grid1_DblClick();
                         s->Botao2_Click();
                         return s;
                       },
                       [](QWidget* w) { static_cast<etiquetas::SelecaoEtiquetas*>(w)->Botao10_Click(); },
                       [](QWidget* w) { static_cast<etiquetas::SelecaoEtiquetas*>(w)->Botao7_Click(); }});
  // The colour sample is one page written at once, in no run: nothing can close it meanwhile.
  std::erase_if(listagens, [](const Listagem& l) { return QLatin1String(l.nome) == QLatin1String("BNK23_Cores"); });
  listagens.push_back(porRota<Cax33>("Cax33_Folha",
                                     [](Cax33& w) {
                                       w.Txt1->setTexto(QStringLiteral("01-01-2024"));
                                       w.Txt2->setTexto(QStringLiteral("20-05-2024"));
                                       w.Botao1_Click();
                                     },
                                     &Cax33::Label7, "0"));

  // The printer is a stand-in that counts the jobs handed to it.
  const bool impressora = rota == janelas::Rota::Impressora;
  std::atomic<int> trabalhos = 0;
  const auto repor = qScopeGuard([] {
    impressao::EsperarEntregasPendentes(5000);
    impressao::DefinirEntregaImpressao({});
    impressao::DefinirFonteImpressoras({});
  });
  if (impressora) {
    impressao::DefinirFonteImpressoras({[] { return QStringList{QStringLiteral("Escritorio")}; },
                                        [] { return QStringLiteral("Escritorio"); }});
    ASSERT_EQ(impressao::DefinirImpressoraActual(QStringLiteral("Escritorio")), QString());
    impressao::DefinirEntregaImpressao([&trabalhos](const impressao::TrabalhoImpressao&) {
      ++trabalhos;
      return QString();
    });
  }
  auto entregues = [&trabalhos] {
    impressao::EsperarEntregasPendentes(5000);
    return trabalhos.exchange(0);
  };
  // A print to the printer is closed while its listing is written, and again once it is
  // drawn for the printer (its temporary PDF open); a preview while its listing is written,
  // and again while the preview loads.
  enum class Quando { Escrita, Desenho, Mostrar };
  std::vector<Quando> momentos{Quando::Escrita};
  momentos.push_back(impressora ? Quando::Desenho : Quando::Mostrar);
  // The first event the preview gets while it loads runs `aoCarregar`.
  struct AoCarregarPrevia final : QObject {
    std::function<void()> aoCarregar;
    bool eventFilter(QObject* o, QEvent*) override {
      if (aoCarregar && qobject_cast<impressao::VaBvx*>(o)) std::exchange(aoCarregar, {})();
      return false;
    }
  };

  // The temporary PDF of a print is named as the spools are.
  const QDir temp(plat::windowsFolder() + QStringLiteral("/temp"));
  auto spools = [&temp] { return temp.entryList({QStringLiteral("BVX*.tmp")}, QDir::Files); };
  QStringList recusaramVoltar;
  const bool porVoltar = fecho == Fecho::Voltar, porSair = fecho == Fecho::SairDoPrograma;
  for (const Listagem& l : listagens) for (const Quando quando : momentos) {
    const std::function<void(QWidget*)>& pedir = impressora ? l.pedirImpressora : l.pedir;
    if (!pedir) continue;
    SCOPED_TRACE(std::string(l.nome) + (quando == Quando::Desenho   ? " (drawn)"
                                        : quando == Quando::Mostrar ? " (as its preview loads)"
                                                                    : ""));
    terminou_ = 0;
    const QStringList antes = spools();
    QPointer<QWidget> w = AbrirJanela(QString::fromLatin1(l.nome), l.abrir);
    ASSERT_TRUE(w);
    // -1 until the window is closed, then the yields after that.
    int depois = -1;
    bool voltou = false;
    auto fechar = [&] {
      if (porSair) {
        z_->close();
      } else if (!porVoltar) {
        w->close();
      } else if (QWidget* b = botaoVoltar(w)) {
        voltou = true;
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
      }
    };
    plat::AoCeder() = [&] {
      if (depois >= 0) {
        ++depois;
        return;
      }
      if (!w || quando == Quando::Mostrar) return;
      if (quando == Quando::Escrita ? impressao::SpoolEmEscrita().isEmpty() : !impressao::ImpressaoEmCurso()) return;
      depois = 0;
      fechar();
    };
    AoCarregarPrevia carregar;
    if (quando == Quando::Mostrar) {
      carregar.aoCarregar = [&] {
        depois = 0;
        QMetaObject::invokeMethod(
            qApp, [&] { if (w) fechar(); }, Qt::QueuedConnection);
      };
      qApp->installEventFilter(&carregar);
    }
    pedir(w);
    plat::AoCeder() = {};
    qApp->removeEventFilter(&carregar);
    EXPECT_GE(depois, 0) << (quando == Quando::Escrita  ? "the listing did not yield while it was written"
                             : quando == Quando::Mostrar ? "no preview loaded"
                                                         : "the print did not yield while it was drawn for the printer");
    EXPECT_TRUE(w) << "the window went under its run";
    QCoreApplication::processEvents();
    // The quit looks again at its windows after a while.
    if (porSair) {
      EXPECT_TRUE(QTest::qWaitFor([this] { return terminou_ > 0; }, 10000));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // No "Voltar" to press while it runs (disabled or hidden), or one the window refuses.
    if (porVoltar && (!voltou || w)) {
      if (voltou) {
        recusaramVoltar << QString::fromLatin1(l.nome);
        if (impressora) EXPECT_EQ(entregues(), 1) << "a refused Voltar stopped the print";
        else EXPECT_TRUE(impressao::VaBvx::instancia()) << "a refused Voltar stopped the run";
      }
      entregues();
      fecharPreview();
      rec_.clear();
      DescarregarJanelas();
      continue;
    }
    EXPECT_LE(depois, 1) << "the run went on past its next yield";
    EXPECT_FALSE(w) << "the window was not closed";
    EXPECT_FALSE(impressao::VaBvx::instancia());
    QStringList previas;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (qobject_cast<impressao::VaBvx*>(t)) previas << t->objectName();
    EXPECT_TRUE(previas.isEmpty()) << previas.join(u' ').toStdString();
    EXPECT_TRUE(impressao::SpoolEmEscrita().isEmpty());
    EXPECT_EQ(spools(), antes);
    EXPECT_TRUE(visiveis().isEmpty()) << visiveis().join(u' ').toStdString();
    EXPECT_TRUE(rec_.messages().empty()) << rec_.texts().join(u'\n').toStdString();
    EXPECT_EQ(entregues(), 0) << "a job was handed to the printer";
    EXPECT_EQ(terminou_, porSair ? 1 : 0);
    // What a failed case left goes before the next.
    fecharPreview();
    rec_.clear();
    DescarregarJanelas();
  }
  for (const char* mapa : {"Ziv46_Simples", "Ziv46_Completo", "Ziv47_Completo", "Ziv48_Completo"})
    EXPECT_FALSE(recusaramVoltar.contains(QLatin1String(mapa))) << mapa;
}

TEST_F(Sair, AWindowClosedWhileItPreparesAPreviewOpensNone) { fecharDuranteAsListagens(Fecho::AltF4); }
TEST_F(Sair, VoltarWhileAWindowPreparesAPreviewOpensNone) { fecharDuranteAsListagens(Fecho::Voltar); }
TEST_F(Sair, TheQuitWhileAWindowPreparesAPreviewStopsItsRunAndOpensNone) {
  fecharDuranteAsListagens(Fecho::SairDoPrograma);
}
TEST_F(Sair, AWindowClosedWhileItPrintsHandsNoJobToThePrinter) {
  fecharDuranteAsListagens(Fecho::AltF4, janelas::Rota::Impressora);
}

// The end of the session (SIGTERM) during the diary's print to a PDF file, with no printer:
// the signal is taken at a yield of the print, the print stops there and its hidden partial
// file goes, every window closes and the event loop is told to end with 0.
TEST_F(Sair, ASignalDuringAPrintToPdfEndsTheProgramAsSairDoes) {
  impressao::DefinirFonteImpressoras({[] { return QStringList(); }, [] { return QString(); }});
  const auto repor = qScopeGuard([] {
    plat::LargarSinaisTermino();
    impressao::DefinirFonteImpressoras({});
  });
  const QString pdf = fora_.filePath(QStringLiteral("pdf"));
  ASSERT_TRUE(QDir().mkpath(pdf));
  ASSERT_EQ(impressao::DefinirPastaPDF(pdf), QString());
  ASSERT_EQ(plat::TomarSinaisTermino([this] { z_->ZivOut_Click(); }), QString());
  z_->terminar = [this] {
    ++terminou_;
    QCoreApplication::exit(0);
  };
  auto tudo = [&pdf] { return QDir(pdf).entryList(QDir::Files | QDir::Hidden | QDir::System); };

  QPointer<contas::Ziv41> w = AbrirJanela<contas::Ziv41>(QStringLiteral("Ziv41"));
  ASSERT_TRUE(w);
  w->Botao1_Click();
  w->Botao4_Click();
  // The signal once the print has written its partial file, then the yields that follow.
  QStringList aoSinal;
  int depois = 0;
  plat::AoCeder() = [&] {
    if (!aoSinal.isEmpty()) {
      ++depois;
      return;
    }
    if (!impressao::ImpressaoEmCurso()) return;
    aoSinal = tudo();
    if (!aoSinal.isEmpty()) raise(SIGTERM);
  };
  w->Botao5_Click();  // "Impressora"
  plat::AoCeder() = {};
  ASSERT_EQ(aoSinal.size(), 1) << "the print ended before it wrote a page";
  EXPECT_TRUE(aoSinal[0].startsWith(u'.') && aoSinal[0].contains(QLatin1String(".parcial")))
      << aoSinal[0].toStdString();
  EXPECT_LE(depois, 1) << "the print went on past its next yield";
  EXPECT_EQ(tudo(), QStringList());
  EXPECT_TRUE(rec_.messages().empty());
  EXPECT_EQ(terminou_, 0) << "the quit did not wait for the run's end";

  // The quit goes on from the event loop; a quit that hangs is cut short with another code.
  QTimer limite;
  limite.setSingleShot(true);
  QObject::connect(&limite, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  limite.start(30000);
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_EQ(terminou_, 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(w);
  EXPECT_FALSE(impressao::VaBvx::instancia());
  EXPECT_TRUE(visiveis().isEmpty()) << visiveis().join(u' ').toStdString();
  EXPECT_EQ(tudo(), QStringList());
}


// A window whose handler waits on a question or a dialog of its own, itself a child of the
// window, and goes on once it is answered.
class Perguntadora : public QWidget {
 public:
  std::function<int(QWidget*)> perguntar;
  int resposta = -2;
  bool acabou = false;
  void Botao_Click() {
    resposta = perguntar(this);
    plat::CederEventos();  // the handler goes on: its window must still be there
    acabou = true;
  }
};

// The session's end while a handler waits on a question: the question is answered as Esc
// answers it, the handler runs to its end under a window that is still there, and the
// program then ends as "Sair" ends it. Under the sanitizer build a window freed under its
// handler is a use after free.
TEST_F(Sair, ASignalWhileAHandlerWaitsOnAQuestionAnswersItAsEsc) {
  struct Caso {
    const char* nome;
    std::function<int(QWidget*)> perguntar;
    int esc;  // the answer Esc gives
  };
  const Caso casos[] = {
      {"QMessageBox",
       [](QWidget* w) {
         QMessageBox box(w);
         box.setText(QStringLiteral("Gravar as alterações?"));
         box.addButton(QMessageBox::Yes);
         box.addButton(QMessageBox::No);
         box.setEscapeButton(QMessageBox::No);
         box.exec();
         return int(box.standardButton(box.clickedButton()));
       },
       int(QMessageBox::No)},
      {"QInputDialog",
       [](QWidget* w) {
         QInputDialog d(w);
         d.setTextValue(QStringLiteral("1.234,56"));
         return d.exec();
       },
       int(QDialog::Rejected)},
      {"QFileDialog",
       [](QWidget* w) {
         QFileDialog d(w);
         d.setOption(QFileDialog::DontUseNativeDialog);
         return d.exec();
       },
       int(QDialog::Rejected)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Taken afresh for each case: after its first signal a program ends on the next at once.
    const auto repor = qScopeGuard([] { plat::LargarSinaisTermino(); });
    ASSERT_EQ(plat::TomarSinaisTermino([this] { z_->TerminarSessao(); }), QString());
    terminou_ = 0;
    auto* p = new Perguntadora;
    p->setObjectName(QStringLiteral("Perguntadora"));
    p->perguntar = c.perguntar;
    QPointer<Perguntadora> w = p;
    AbrirJanela(QStringLiteral("Perguntadora"), [p] { return p; });
    p->setAttribute(Qt::WA_DeleteOnClose);  // as the program's windows go
    // The signal once the question shows, as a logout comes.
    QTimer::singleShot(50, [] { raise(SIGTERM); });
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, [] {
      if (QWidget* m = QApplication::activeModalWidget()) m->hide();  // a question nobody closed
    });
    limite.start(10000);
    w->Botao_Click();
    ASSERT_TRUE(w) << "the window went under its handler";
    EXPECT_TRUE(limite.isActive()) << "the question was not answered";
    EXPECT_EQ(w->resposta, c.esc);
    EXPECT_TRUE(w->acabou);
    EXPECT_TRUE(QTest::qWaitFor([this] { return terminou_ > 0; }, 10000));
    EXPECT_EQ(terminou_, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w) << "the window was not closed";
    DescarregarJanelas();
  }
}

}  // namespace sair_test
