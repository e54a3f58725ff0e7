// The listings of the accounts, cash, assets, reports and bank windows that the caption
// check prints (legendas_test.cpp), on the demo data.
#include "app/tests/listagenslegendas.h"

#include "accounts/ziv11.h"
#include "accounts/ziv12.h"
#include "accounts/ziv41.h"
#include "assets/imb11.h"
#include "assets/imb31.h"
#include "assets/imb33.h"
#include "bank/bnk23.h"
#include "bank/bnk41.h"
#include "bank/bnk42.h"
#include "bank/bnk43.h"
#include "bank/bnk44.h"
#include "bank/bnk45.h"
#include "bank/bnkjuros.h"
#include "cash/cax32.h"
#include "cash/cax41.h"
#include "cash/cax42.h"
#include "controls/txt/txt.h"
#include "platform/grelha.h"
#include "reports/ziv43b.h"
#include "reports/ziv44.h"
#include "reports/ziv46.h"
#include "tools/dataset/conjunto.h"

using namespace banco;
using namespace caixa;
using namespace contas;
using namespace imobilizado;
using namespace relatorios;

namespace calvtest {

// `gerarConjunto` reports through the pointer and returns the files, and the loop writes whatever
// came back without looking at `erro`. The caller has to check the returned text before it opens a
// window on the folder, as the fixture in sair_test.cpp does in its SetUp.
QString EscreverDadosDemo(const TempProgramFolder& pasta) {
  dataset::Opcoes o;
  // The same day is typed as text, "20-05-2024", into several of the windows below and in
  // listagensterceiros.cpp, so the date and those texts change together.
  o.hoje = QDate(2024, 5, 20);
  QString erro;
  for (const dataset::Ficheiro& f : dataset::gerarConjunto(o, &erro)) pasta.write(f.nome, f.dados);
  return erro;
}

// Each call builds a new table and opens no window; that waits for `abrir`. Order and names count
// outside this function: sair_test.cpp takes the first entry to open a preview and to print its
// pages 1 to 2, picks out BNK23_Cores by name, and checks the Ziv46, Ziv47 and Ziv48 names against
// the list of windows that refused their "Voltar".
std::vector<Listagem> ListagensModulos() {
  // A window whose print panel's buttons ask for the preview and the printer.
  auto porBotao = [](const char* nome, std::function<QWidget*()> abrir, std::function<void(QWidget*)> pedir,
                     std::function<void(QWidget*)> pedirImpressora = {}) {
    // An entry given no `pedirImpressora` keeps an empty function, which tests as false; the
    // closing test in sair_test.cpp skips such a listing on the printer's route.
    return Listagem{nome, std::move(abrir), std::move(pedir), std::move(pedirImpressora)};
  };
  return {
    porBotao("BNK42_Diario",
             [] {
               // The window travels as a plain QWidget and the two functions after this one cast
               // it back to BNK42 unchecked, so all three must name the same class.
               auto* w = new BNK42;
               w->Desde->setTexto(QStringLiteral("01-01-2022"));
               w->Ate->setTexto(QStringLiteral("20-05-2024"));
               w->Botao2_Click();
               return w;
             },
             [](QWidget* w) {
               // Both routes start with Botao5_Click and part at the second click: Botao7_Click
               // here, Botao6_Click for the printer.
               static_cast<BNK42*>(w)->Botao5_Click();
               static_cast<BNK42*>(w)->Botao7_Click();
             },
             [](QWidget* w) {
               static_cast<BNK42*>(w)->Botao5_Click();
               static_cast<BNK42*>(w)->Botao6_Click();
             }),
    porRota<Ziv11>("Ziv11_Saldos", {}, &Ziv11::Label2, "1"),
    porRota<Ziv12>("Ziv12_Plano", {}, &Ziv12::Label2, "0"),
    porRota<Ziv41>("Ziv41_Diario", [](Ziv41& w) { w.Botao1_Click(); }, &Ziv41::Label9, "0"),
    porRota<Cax41>("Cax41", [](Cax41& w) { w.Botao4_Click(); }, &Cax41::Label5, "0"),
    porRota<Cax32>("Cax32_Vertical",
                   [](Cax32& w) {
                     // The day goes in before the click, which takes no argument. The "0" below is
                     // the preview's caption, so `porRota` gives the printer "1"; for an entry
                     // with "1", such as Ziv11_Saldos, the printer gets "0".
                     w.Txt1->setTexto(QStringLiteral("20-05-2024"));
                     w.Botao1_Click();
                   },
                   &Cax32::Label7, "0"),
    porRota<Cax32>("Cax32_Horizontal",
                   [](Cax32& w) {
                     // The query is that of Cax32_Vertical; only the route label differs, Label9
                     // in place of Label7.
                     w.Txt1->setTexto(QStringLiteral("20-05-2024"));
                     w.Botao1_Click();
                   },
                   &Cax32::Label9, "0"),
    porRota<Cax42>("Cax42_Tabela",
                   [](Cax42& w) {
                     w.Combo1->setCurrentIndex(4);
                     w.Txt3->setTexto(QStringLiteral("2024"));
                     w.Botao8_Click();
                   },
                   &Cax42::Label2, "0"),
    porRota<IMB11>("IMB11_Completa", [](IMB11& w) { w.Botao10_Click(); }, &IMB11::Label1, "0"),
    porRota<IMB11>("IMB11_Simples", [](IMB11& w) { w.Botao10_Click(); }, &IMB11::Label7, "0"),
    porRota<IMB31>("IMB31", [](IMB31& w) { w.Botao10_Click(); }, &IMB31::Label1, "0"),
    porRota<IMB33>("IMB33", [](IMB33& w) { w.Botao10_Click(); }, &IMB33::Label1, "0"),
    porRota<Ziv43B>("Ziv43B_Completo", [](Ziv43B& w) { w.Botao11_Click(); }, &Ziv43B::Label2, "1"),
    porRota<Ziv43B>("Ziv43B_Simplificado", [](Ziv43B& w) { w.Botao11_Click(); }, &Ziv43B::Label6, "1"),
    porRota<Ziv44>("Ziv44", [](Ziv44& w) { w.Botao2_Click(); }, &Ziv44::Label13, "0"),
    porRota<Ziv46>("Ziv46_Simples", [](Ziv46& w) { w.Botao3_Click(); }, &Ziv46::Label7, "0"),
    porRota<Ziv46>("Ziv46_Completo", [](Ziv46& w) { w.Botao3_Click(); }, &Ziv46::Label3, "0"),
    porRota<Ziv47>("Ziv47_Completo", [](Ziv47& w) { w.Botao3_Click(); }, &Ziv47::Label3, "0"),
    porRota<Ziv48>("Ziv48_Completo", [](Ziv48& w) { w.Botao3_Click(); }, &Ziv48::Label3, "0"),
    // The colour sample goes to the preview only.
    porBotao("BNK23_Cores", [] { return new BNK23; }, [](QWidget* w) { static_cast<BNK23*>(w)->Botao3_Click(); }),
    porRota<BNK41>("BNK41_Contas", {}, &BNK41::Label7, "0"),
    porRota<BNK43>("BNK43_Extracto",
                   [](BNK43& w) {
                     // EscolherConta takes no argument, so the row is set first, and the query
                     // comes last, once the account is chosen.
                     w.Grid2->setRow(1);
                     w.EscolherConta();
                     w.Consultar_Click();
                   },
                   &BNK43::Label10, "0"),
    porRota<BNK44>("BNK44_Balancete", [](BNK44& w) { w.Botao2_Click(); }, &BNK44::Label4, "0"),
    porRota<Bnk45>("Bnk45_Cheques",
                   [](Bnk45& w) {
                     // The same order as for BNK43: row, account, query.
                     w.Grid2->setRow(1);
                     w.ConfirmarConta();
                     w.Consultar_Click();
                   },
                   &Bnk45::Label7, "0"),
    // The loan's table too: its "Imprimir" shows it in the preview.
    porBotao("BNKJuros",
             [] {
               // This entry has no printer function, so only the preview cases run it.
               auto* w = new BNKJuros;
               w->Txt1->setTexto(QStringLiteral("25000"));
               w->Txt2->setTexto(QStringLiteral("4,5"));
               w->Txt3->setTexto(QStringLiteral("60"));
               // The calculation belongs to the opening, since the request below does no more than
               // click Botao3.
               w->Botao1_Click();
               return w;
             },
             [](QWidget* w) { static_cast<BNKJuros*>(w)->Botao3_Click(); }),
  };
}

}  // namespace calvtest
