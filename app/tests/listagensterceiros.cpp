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

namespace calvtest {

std::vector<Listagem> ListagensTerceiros() {
  return {
      {"TRC33_Extracto",
       [] {
         auto* w = new TRC33;
         // The entity with the longest statement, over the whole demo period.
         w->Grid1->setRow(1);
         w->EscolherEntidade();
         w->Txt1->setTexto(QStringLiteral("01-01-2022"));
         w->Txt2->setTexto(QStringLiteral("20-05-2024"));
         w->Botao1_Click();
         w->Botao4_Click();
         w->Botao6_Click();
         return w;
       }},
      {"Trc36_Balancete",
       [] {
         auto* w = new Trc36;
         w->Botao2_Click();
         w->Botao5_Click();
         w->Botao6_Click();
         return w;
       }},
      {"TRC31_Simples",
       [] {
         auto* w = new TRC31;
         w->Botao2_Click();
         return imprimirPor(w, &TRC31::Label1, "0");
       }},
      {"TRC31_Completa",
       [] {
         auto* w = new TRC31;
         w->Botao2_Click();
         return imprimirPor(w, &TRC31::Label6, "0");
       }},
      {"TRC32_Diario",
       [] {
         auto* w = new TRC32;
         w->Botao3_Click();
         return imprimirPor(w, &TRC32::Label7, "0");
       }},
      {"TRC34_Pendentes",
       [] {
         auto* w = new TRC34;
         w->Grid1->setRow(1);
         w->EscolherEntidade();
         w->Botao1_Click();
         return imprimirPor(w, &TRC34::Label5, "0");
       }},
      {"Rec42_Documentos",
       [] {
         auto* w = new Rec42;
         w->Txt1->setTexto(QStringLiteral("01-01-2022"));
         w->Txt2->setTexto(QStringLiteral("20-05-2024"));
         w->Botao2_Click();
         return imprimirPor(w, &Rec42::Label4, "0");
       }},
      {"Rec42_Reimpressao",
       [] {
         // The document of the largest total: the longest amount in words.
         auto* w = new Rec42;
         w->Txt1->setTexto(QStringLiteral("01-01-2022"));
         w->Txt2->setTexto(QStringLiteral("20-05-2024"));
         w->Botao2_Click();
         int maior = 1;
         for (int r = 1; r < w->Grid1->Rows(); ++r)
           if (plat::parseNumber(w->Grid1->TextMatrix(r, 9)) > plat::parseNumber(w->Grid1->TextMatrix(maior, 9)))
             maior = r;
         w->Grid1->setRow(maior);
         imprimirPor(w->impressao, &PainelImpressaoDoc::Label24, "0");
         return w;
       }},
  };
}

}  // namespace calvtest
