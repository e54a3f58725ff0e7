// The printer dialog offers the copies and the pages only where the print that follows
// carries them, and what it offers reaches the job: one table over every window that shows
// it, by the preview's "Impressora" (the copies and a range of the listing's pages) or by the
// window's own set-up (the copies where the window takes them; never pages, which its own
// panel or its print decides).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QComboBox>

#include "accounts/ziv11.h"
#include "accounts/ziv12.h"
#include "accounts/ziv41.h"
#include "accounts/ziv62.h"
#include "app/tests/listagenslegendas.h"
#include "common/gerirficheiros.h"
#include "controls/base/registo.h"
#include "controls/txt/txt.h"
#include "labels/selecaoetiquetas.h"
#include "platform/fonts.h"
#include "platform/grelha.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "printing/dialogoimpressora.h"
#include "printing/entregaimpressao.h"
#include "printing/exemplo.h"
#include "printing/impressora.h"
#include "printing/spool.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/previsualizacao.h"
#include "printing/vabvx.h"
#include "reports/listagemresumo.h"
#include "reports/molduraresumo.h"
#include "reports/ziv421.h"
#include "reports/ziv422.h"
#include "reports/ziv424b.h"
#include "reports/ziv43b.h"

namespace copiasimpressora_test {

using impressao::OfertaImpressora;
using impressao::TrabalhoImpressao;

// The demo data, "Escritorio" the current printer in one copy, a printer dialog that
// chooses two copies and pages 2 to 3 (as far as the pages offered go; 2 to 3 when none are
// offered, as a dialog that showed them anyway would) and a stand-in for the print system
// that keeps every job.
struct ComDialogo {
  calvtest::TempProgramFolder pasta;
  calvtest::MessageRecorder mensagens;
  calvtest::FixedClock relogio{2024, 5, 20};
  QTemporaryDir registo;
  std::vector<TrabalhoImpressao> trabalhos;
  std::vector<OfertaImpressora> ofertas;
  ComDialogo() {
    plat::registerFontSubstitutions();
    ctl::setFicheiroRegisto(registo.filePath(QStringLiteral("controls.reg")));
    EXPECT_EQ(calvtest::EscreverDadosDemo(pasta), QString());
    impressao::DefinirFonteImpressoras({[] { return QStringList{QStringLiteral("Escritorio")}; },
                                        [] { return QStringLiteral("Escritorio"); }});
    EXPECT_EQ(impressao::DefinirImpressoraActual(QStringLiteral("Escritorio")), QString());
    impressao::DefinirOrientacaoImpressora(1);
    impressao::DefinirCopiasImpressora(1);
    impressao::DefinirDialogoImpressora([this](QWidget*, const OfertaImpressora& oferta) {
      ofertas.push_back(oferta);
      impressao::EscolhaImpressora e;
      e.copias = 2;
      e.dePagina = oferta.paginas > 0 ? std::min<qint16>(2, oferta.paginas) : 2;
      e.atePagina = oferta.paginas > 0 ? std::min<qint16>(3, oferta.paginas) : 3;
      return std::optional<impressao::EscolhaImpressora>(e);
    });
    impressao::DefinirEntregaImpressao([this](const TrabalhoImpressao& t) {
      trabalhos.push_back(t);
      return QString();
    });
  }
  ~ComDialogo() {
    calvtest::fecharPreview();
    impressao::FecharSpoolEscrita();
    impressao::EsperarEntregasPendentes(5000);
    impressao::DefinirEntregaImpressao({});
    impressao::DefinirDialogoImpressora({});
    impressao::DefinirFonteImpressoras({});
    impressao::DefinirCopiasImpressora(1);
    impressao::DefinirOrientacaoImpressora(1);
    ctl::setFicheiroRegisto({});
  }
};

int paginasDe(const TrabalhoImpressao& t) {
  int n = 0;
  for (const impressao::DocumentoImpressao& d : t.documentos) n += d.paginas;
  return n;
}

template <class J>
std::function<QWidget*()> abrir() {
  return [] { return new J; };
}

// A summary asks for its preview in its print panel.
calvtest::Listagem resumo(const char* nome, std::function<QWidget*()> abrirJanela) {
  return {nome, std::move(abrirJanela), [](QWidget* w) {
            auto* m = static_cast<relatorios::MolduraResumo*>(w);
            m->Botao9_Click();
            m->painel->Botao7_Click();
          }};
}

template <class J>
std::function<QWidget*()> consultado() {
  return [] {
    auto* w = new J;
    w->Botao2_Click();
    return static_cast<QWidget*>(w);
  };
}

enum class Caminho { Previsualizacao, Definicoes };

struct Caso {
  std::string janela;
  Caminho caminho;
  std::function<QWidget*()> abrir;
  // Definicoes: the window's printer set-up button; Previsualizacao: the request of the
  // preview (the window's print with its query made).
  std::function<void(QWidget*)> pedir;
  bool copias;  // Definicoes: the window takes the copies
};

TEST(CopiasImpressora, TheDialogOffersWhatThePrintCarriesAndItReachesTheJob) {
  std::vector<Caso> casos;
  // The preview's "Impressora", from every listing that shows one.
  std::vector<calvtest::Listagem> listagens = calvtest::ListagensModulos();
  for (const calvtest::Listagem& l : calvtest::ListagensTerceiros()) listagens.push_back(l);
  listagens.push_back(resumo("Ziv421", consultado<relatorios::Ziv421>()));
  listagens.push_back(resumo("Ziv424", consultado<relatorios::Ziv424>()));
  listagens.push_back(resumo("Ziv422", consultado<relatorios::Ziv422>()));
  listagens.push_back(resumo("Ziv423", consultado<relatorios::Ziv423>()));
  listagens.push_back(resumo("Ziv424b", consultado<relatorios::Ziv424b>()));
  listagens.push_back({"Trc39",
                       [] {
                         auto* s = new etiquetas::SelecaoEtiquetas(etiquetas::DefinicaoTrc39());
                         s->Grid1->setRow(1);
                         s->Grid1_DblClick();
                         s->Botao2_Click();
                         return static_cast<QWidget*>(s);
                       },
                       [](QWidget* w) { static_cast<etiquetas::SelecaoEtiquetas*>(w)->Botao10_Click(); }});
  for (const calvtest::Listagem& l : listagens)
    casos.push_back({l.nome, Caminho::Previsualizacao, l.abrir, l.pedir, true});

  // The windows' own set-up.
  auto resumoDefinicoes = [](QWidget* w) { static_cast<relatorios::MolduraResumo*>(w)->painel->Botao8_Click(); };
  auto etiquetasDe = [](const etiquetas::DefinicaoSelecao& (*definicao)()) {
    return [definicao] { return static_cast<QWidget*>(new etiquetas::SelecaoEtiquetas(definicao())); };
  };
  auto etiquetasDefinicoes = [](QWidget* w) { static_cast<etiquetas::SelecaoEtiquetas*>(w)->Botao4_Click(); };
  const Caso definicoes[] = {
      {"Ziv41", Caminho::Definicoes, abrir<contas::Ziv41>(),
       [](QWidget* w) { static_cast<contas::Ziv41*>(w)->Botao8_Click(); }, true},
      {"Ziv421", Caminho::Definicoes, abrir<relatorios::Ziv421>(), resumoDefinicoes, true},
      {"Ziv424", Caminho::Definicoes, abrir<relatorios::Ziv424>(), resumoDefinicoes, true},
      {"Ziv422", Caminho::Definicoes, abrir<relatorios::Ziv422>(), resumoDefinicoes, true},
      {"Ziv423", Caminho::Definicoes, abrir<relatorios::Ziv423>(), resumoDefinicoes, true},
      {"Ziv424b", Caminho::Definicoes, abrir<relatorios::Ziv424b>(), resumoDefinicoes, true},
      {"Ziv43B", Caminho::Definicoes, abrir<relatorios::Ziv43B>(),
       [](QWidget* w) { static_cast<relatorios::Ziv43B*>(w)->Botao4_Click(); }, true},
      // The labels, addresses on an A-4 sheet and envelopes print on the current printer.
      {"Trc39", Caminho::Definicoes, etiquetasDe(&etiquetas::DefinicaoTrc39), etiquetasDefinicoes, true},
      {"Trc392", Caminho::Definicoes, etiquetasDe(&etiquetas::DefinicaoTrc392), etiquetasDefinicoes, true},
      {"Trc391", Caminho::Definicoes, etiquetasDe(&etiquetas::DefinicaoTrc391), etiquetasDefinicoes, true},
      {"IMB32", Caminho::Definicoes, etiquetasDe(&etiquetas::DefinicaoIMB32), etiquetasDefinicoes, true},
      // These take only the printer and orientation: no copies shown, none kept.
      {"Ziv62", Caminho::Definicoes, abrir<contas::Ziv62>(),
       [](QWidget* w) { static_cast<contas::Ziv62*>(w)->Botao8_Click(); }, false},
      {"Ziv11", Caminho::Definicoes, abrir<contas::Ziv11>(),
       [](QWidget* w) { static_cast<contas::Ziv11*>(w)->Botao4_Click(); }, false},
      {"Ziv12", Caminho::Definicoes, abrir<contas::Ziv12>(),
       [](QWidget* w) { static_cast<contas::Ziv12*>(w)->Botao12_Click(); }, false},
  };
  casos.insert(casos.end(), std::begin(definicoes), std::end(definicoes));

  for (const Caso& c : casos) {
    const bool previa = c.caminho == Caminho::Previsualizacao;
    SCOPED_TRACE(c.janela + (previa ? " (the preview's Impressora)" : " (its printer set-up)"));
    ComDialogo d;
    std::unique_ptr<QWidget> w(c.abrir());
    ASSERT_TRUE(w);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    qint16 paginas = 0;  // the listing's
    if (previa) {
      c.pedir(w.get());
      impressao::VaBvx* v = impressao::VaBvx::instancia();
      ASSERT_TRUE(v) << d.mensagens.texts().join(u'|').toStdString();
      paginas = impressao::IndiceSpool::ler(v->Directorio->caption()).ultimaPagina();
      ASSERT_GT(paginas, 0);
      v->Botao6_Click();
    } else {
      c.pedir(w.get());
      // The window's own print: its panel's range, here every page of a sample.
      const QString spool = comum::NomeFicheiroTemp();
      impressao::EscreverListagemExemplo(spool, 4);
      impressao::FecharSpoolEscrita();
      impressao::ImprimirSpoolImpressoraActual(spool, 1, 4);
    }
    impressao::EsperarEntregasPendentes(5000);
    ASSERT_EQ(d.ofertas.size(), 1u);
    const bool copias = previa || c.copias;
    EXPECT_EQ(d.ofertas[0].copias, copias);
    EXPECT_EQ(d.ofertas[0].paginas, previa ? paginas : 0) << "the pages offered";
    ASSERT_EQ(d.trabalhos.size(), 1u) << d.mensagens.texts().join(u'|').toStdString();
    EXPECT_EQ(d.trabalhos[0].copias, copias ? 2 : 1);
    const int esperadas = previa ? std::min<int>(3, paginas) - std::min<int>(2, paginas) + 1 : 4;
    EXPECT_EQ(paginasDe(d.trabalhos[0]), esperadas) << "the pages printed";
    calvtest::fecharPreview();
  }
}

// The diary's own print, pages 1 to 3 after two copies were chosen in its dialog: one job
// of three pages, in two copies.
TEST(CopiasImpressora, TheDiarysPrintAfterTwoCopiesAreChosenIsOneJobOfTwoCopies) {
  ComDialogo d;
  contas::Ziv41 w;
  w.Txt5->setTexto(QStringLiteral("1"));
  w.Txt6->setTexto(QStringLiteral("999999"));
  w.Desde->setTexto(QStringLiteral("01-01-0100"));
  w.Ate->setTexto(QStringLiteral("31-12-2099"));
  w.NConta1->setTexto(QStringLiteral("0"));
  w.NConta2->setTexto(QStringLiteral("9"));
  w.Doc1->setCurrentIndex(0);
  w.Doc2->setCurrentIndex(w.Doc2->count() - 1);
  w.Botao1_Click();
  w.Botao8_Click();
  w.Botao4_Click();
  ASSERT_GE(w.Txt2->Texto().toInt(), 3) << "the demo diary is too short";
  w.Txt1->setTexto(QStringLiteral("1"));
  w.Txt2->setTexto(QStringLiteral("3"));
  w.Botao5_Click();
  EXPECT_TRUE(d.mensagens.texts().isEmpty()) << d.mensagens.texts().join(u'|').toStdString();
  ASSERT_EQ(d.trabalhos.size(), 1u);
  EXPECT_EQ(d.trabalhos[0].copias, 2);
  ASSERT_EQ(d.trabalhos[0].documentos.size(), 1u);
  EXPECT_EQ(d.trabalhos[0].documentos[0].paginas, 3);
}

}  // namespace copiasimpressora_test
