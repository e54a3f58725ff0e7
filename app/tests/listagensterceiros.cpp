// The third parties' and documents' listings of the caption check (legendas_test.cpp).
#include "app/tests/listagenslegendas.h"

#include "documents/painelimpressaodoc.h"
#include "documents/rec42.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "controls/txt/txt.h"
#include "terceiros/trc31.h"
#include "terceiros/trc32.h"
#include "terceiros/trc33.h"
#include "terceiros/trc34.h"
#include "terceiros/trc36.h"

using namespace documentos;
using namespace terceiros;

namespace calvtest {

// The entries written out in braces are those `porRota` cannot express: their print takes two
// clicks, or its label sits in a panel inside the window. In each entry the query is made while
// the window opens, because sair_test.cpp sets its yield hook between the opening and the request
// and means to catch only the print.
std::vector<Listagem> ListagensTerceiros() {
  return {
      {"TRC33_Extracto",
       [] {
         auto* w = new TRC33;
         // The entity with the longest statement, over the whole demo period.
         w->Grid1->setRow(1);
         // It takes no argument, so the row has to be set before it.
         w->EscolherEntidade();
         w->Txt1->setTexto(QStringLiteral("01-01-2022"));
         w->Txt2->setTexto(QStringLiteral("20-05-2024"));
         w->Botao1_Click();
         return w;
       },
       [](QWidget* w) {
         // Botao4_Click comes first on both routes; the second click decides, Botao6 for the
         // preview and Botao7 for the printer.
         static_cast<TRC33*>(w)->Botao4_Click();
         static_cast<TRC33*>(w)->Botao6_Click();
       },
       [](QWidget* w) {
         static_cast<TRC33*>(w)->Botao4_Click();
         static_cast<TRC33*>(w)->Botao7_Click();
       }},
      {"Trc36_Balancete",
       [] {
         auto* w = new Trc36;
         w->Botao2_Click();
         return w;
       },
       [](QWidget* w) {
         // As in TRC33, a shared first click and then one for the route: Botao6 for the preview,
         // Botao8 for the printer.
         static_cast<Trc36*>(w)->Botao5_Click();
         static_cast<Trc36*>(w)->Botao6_Click();
       },
       [](QWidget* w) {
         static_cast<Trc36*>(w)->Botao5_Click();
         static_cast<Trc36*>(w)->Botao8_Click();
       }},
      porRota<TRC31>("TRC31_Simples", [](TRC31& w) { w.Botao2_Click(); }, &TRC31::Label1, "0"),
      porRota<TRC31>("TRC31_Completa", [](TRC31& w) { w.Botao2_Click(); }, &TRC31::Label6, "0"),
      porRota<TRC32>("TRC32_Diario", [](TRC32& w) { w.Botao3_Click(); }, &TRC32::Label7, "0"),
      porRota<TRC34>("TRC34_Pendentes",
                     [](TRC34& w) {
                       // Row, entity, query: each step builds on the one before.
                       w.Grid1->setRow(1);
                       w.EscolherEntidade();
                       w.Botao1_Click();
                     },
                     &TRC34::Label5, "0"),
      porRota<Rec42>("Rec42_Documentos",
                     [](Rec42& w) {
                       w.Txt1->setTexto(QStringLiteral("01-01-2022"));
                       w.Txt2->setTexto(QStringLiteral("20-05-2024"));
                       w.Botao2_Click();
                     },
                     &Rec42::Label4, "0"),
      {"Rec42_Reimpressao",
       [] {
         // The document of the largest total: the longest amount in words.
         auto* w = new Rec42;
         w->Txt1->setTexto(QStringLiteral("01-01-2022"));
         w->Txt2->setTexto(QStringLiteral("20-05-2024"));
         w->Botao2_Click();
         // The search starts from row 1 and leaves row 0 out, so it counts on the demo data giving
         // at least one document.
         int maior = 1;
         // Totals are compared as numbers, since as text "900" would beat "1000". The strict
         // comparison keeps the first of equal totals: with 50, 120 and 120 in rows 1 to 3,
         // `maior` ends at 2.
         for (int r = 1; r < w->Grid1->Rows(); ++r)
           if (plat::parseNumber(w->Grid1->TextMatrix(r, 9)) > plat::parseNumber(w->Grid1->TextMatrix(maior, 9)))
             maior = r;
         // The row must be current before the print is asked for: the requests below only set the
         // caption of the panel's label and click it.
         w->Grid1->setRow(maior);
         return w;
       },
       [](QWidget* w) { imprimirPor(static_cast<Rec42*>(w)->impressao, &PainelImpressaoDoc::Label24, "0"); },
       [](QWidget* w) { imprimirPor(static_cast<Rec42*>(w)->impressao, &PainelImpressaoDoc::Label24, "1"); }},
  };
}

}  // namespace calvtest
