// The number of copies chosen in a window's printer set-up reaches the print system's job
// in the windows that take it from the dialog; the others leave it as it was.
#include <gtest/gtest.h>

#include <QPointer>
#include <QScopeGuard>

#include <functional>
#include <memory>
#include <vector>

#include <QComboBox>

#include "accounts/ziv11.h"
#include "accounts/ziv12.h"
#include "accounts/ziv41.h"
#include "accounts/ziv62.h"
#include "app/tests/listagenslegendas.h"
#include "common/gerirficheiros.h"
#include "controls/txt/txt.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "printing/dialogoimpressora.h"
#include "printing/entregaimpressao.h"
#include "printing/exemplo.h"
#include "printing/impressora.h"
#include "printing/spool.h"
#include "printing/vabvx.h"
#include "reports/listagemresumo.h"
#include "reports/ziv421.h"
#include "reports/ziv422.h"
#include "reports/ziv424b.h"
#include "reports/ziv43b.h"

namespace copiasimpressora_test {

using impressao::TrabalhoImpressao;

// The demo data, "Escritorio" the current printer, a printer dialog that chooses two copies
// and a stand-in for the print system that keeps every job.
struct ComDialogo {
  calvtest::TempProgramFolder pasta;
  calvtest::MessageRecorder mensagens;
  std::vector<TrabalhoImpressao> trabalhos;
  int dialogos = 0;
  ComDialogo() {
    EXPECT_EQ(calvtest::EscreverDadosDemo(pasta), QString());
    impressao::DefinirFonteImpressoras({[] { return QStringList{QStringLiteral("Escritorio")}; },
                                        [] { return QStringLiteral("Escritorio"); }});
    EXPECT_EQ(impressao::DefinirImpressoraActual(QStringLiteral("Escritorio")), QString());
    impressao::DefinirOrientacaoImpressora(1);
    impressao::DefinirCopiasImpressora(1);
    impressao::DefinirDialogoImpressora([this](QWidget*) {
      ++dialogos;
      impressao::EscolhaImpressora e;
      e.copias = 2;
      return std::optional<impressao::EscolhaImpressora>(e);
    });
    impressao::DefinirEntregaImpressao([this](const TrabalhoImpressao& t) {
      trabalhos.push_back(t);
      return QString();
    });
  }
  ~ComDialogo() {
    impressao::FecharSpoolEscrita();
    impressao::DefinirEntregaImpressao({});
    impressao::DefinirDialogoImpressora({});
    impressao::DefinirFonteImpressoras({});
    impressao::DefinirCopiasImpressora(1);
  }
};

template <class J>
std::function<QWidget*()> abrir() {
  return [] { return new J; };
}

TEST(CopiasImpressora, TheWindowsThatTakeTheCopiesOfTheDialogPrintThem) {
  struct Caso {
    const char* janela;
    std::function<QWidget*()> abrir;
    std::function<void(QWidget*)> definicoes;  // the window's printer set-up button
    int copias;
  };
  auto resumo = [](QWidget* w) { static_cast<relatorios::MolduraResumo*>(w)->painel->Botao8_Click(); };
  const Caso casos[] = {
      {"Ziv41", abrir<contas::Ziv41>(), [](QWidget* w) { static_cast<contas::Ziv41*>(w)->Botao8_Click(); }, 2},
      {"Ziv421", abrir<relatorios::Ziv421>(), resumo, 2},
      {"Ziv424", abrir<relatorios::Ziv424>(), resumo, 2},
      {"Ziv422", abrir<relatorios::Ziv422>(), resumo, 2},
      {"Ziv423", abrir<relatorios::Ziv423>(), resumo, 2},
      {"Ziv424b", abrir<relatorios::Ziv424b>(), resumo, 2},
      {"Ziv43B", abrir<relatorios::Ziv43B>(), [](QWidget* w) { static_cast<relatorios::Ziv43B*>(w)->Botao4_Click(); },
       2},
      // These show the dialog and keep the copies.
      {"Ziv62", abrir<contas::Ziv62>(), [](QWidget* w) { static_cast<contas::Ziv62*>(w)->Botao8_Click(); }, 1},
      {"Ziv11", abrir<contas::Ziv11>(), [](QWidget* w) { static_cast<contas::Ziv11*>(w)->Botao4_Click(); }, 1},
      {"Ziv12", abrir<contas::Ziv12>(), [](QWidget* w) { static_cast<contas::Ziv12*>(w)->Botao12_Click(); }, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.janela);
    ComDialogo d;
    std::unique_ptr<QWidget> w(c.abrir());
    c.definicoes(w.get());
    EXPECT_EQ(d.dialogos, 1);
    const QString spool = comum::NomeFicheiroTemp();
    impressao::EscreverListagemExemplo(spool, 2);
    impressao::FecharSpoolEscrita();
    impressao::ImprimirSpoolImpressoraActual(spool, 1, 2);
    ASSERT_EQ(d.trabalhos.size(), 1u) << d.mensagens.texts().join(u'|').toStdString();
    EXPECT_EQ(d.trabalhos[0].copias, c.copias);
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
