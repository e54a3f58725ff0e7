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

QString EscreverDadosDemo(const TempProgramFolder& pasta) {
  dataset::Opcoes o;
  o.hoje = QDate(2024, 5, 20);
  QString erro;
  for (const dataset::Ficheiro& f : dataset::gerarConjunto(o, &erro)) pasta.write(f.nome, f.dados);
  return erro;
}

std::vector<Listagem> ListagensModulos() {
  return {
    {"BNK42_Diario",
     [] {
       auto* w = new BNK42;
       w->Desde->setTexto(QStringLiteral("01-01-2022"));
       w->Ate->setTexto(QStringLiteral("20-05-2024"));
       w->Botao2_Click();
       w->Botao5_Click();
       w->Botao7_Click();
       return w;
     }},
    {"Ziv11_Saldos", [] { return imprimirPor(new Ziv11, &Ziv11::Label2, "1"); }},
    {"Ziv12_Plano", [] { return imprimirPor(new Ziv12, &Ziv12::Label2, "0"); }},
    {"Ziv41_Diario",
     [] {
       auto* w = new Ziv41;
       w->Botao1_Click();
       return imprimirPor(w, &Ziv41::Label9, "0");
     }},
    {"Cax41",
     [] {
       auto* w = new Cax41;
       w->Botao4_Click();
       return imprimirPor(w, &Cax41::Label5, "0");
     }},
    {"Cax32_Vertical",
     [] {
       auto* w = new Cax32;
       w->Txt1->setTexto(QStringLiteral("20-05-2024"));
       w->Botao1_Click();
       return imprimirPor(w, &Cax32::Label7, "0");
     }},
    {"Cax32_Horizontal",
     [] {
       auto* w = new Cax32;
       w->Txt1->setTexto(QStringLiteral("20-05-2024"));
       w->Botao1_Click();
       return imprimirPor(w, &Cax32::Label9, "0");
     }},
    {"Cax42_Tabela",
     [] {
       auto* w = new Cax42;
       w->Combo1->setCurrentIndex(4);
       w->Txt3->setTexto(QStringLiteral("2024"));
       w->Botao8_Click();
       return imprimirPor(w, &Cax42::Label2, "0");
     }},
    {"IMB11_Completa",
     [] {
       auto* w = new IMB11;
       w->Botao10_Click();
       return imprimirPor(w, &IMB11::Label1, "0");
     }},
    {"IMB11_Simples",
     [] {
       auto* w = new IMB11;
       w->Botao10_Click();
       return imprimirPor(w, &IMB11::Label7, "0");
     }},
    {"IMB31",
     [] {
       auto* w = new IMB31;
       w->Botao10_Click();
       return imprimirPor(w, &IMB31::Label1, "0");
     }},
    {"IMB33",
     [] {
       auto* w = new IMB33;
       w->Botao10_Click();
       return imprimirPor(w, &IMB33::Label1, "0");
     }},
    {"Ziv43B_Completo",
     [] {
       auto* w = new Ziv43B;
       w->Botao11_Click();
       return imprimirPor(w, &Ziv43B::Label2, "1");
     }},
    {"Ziv43B_Simplificado",
     [] {
       auto* w = new Ziv43B;
       w->Botao11_Click();
       return imprimirPor(w, &Ziv43B::Label6, "1");
     }},
    {"Ziv44",
     [] {
       auto* w = new Ziv44;
       w->Botao2_Click();
       return imprimirPor(w, &Ziv44::Label13, "0");
     }},
    {"Ziv46_Simples", [] { auto* w = new Ziv46; w->Botao3_Click(); return imprimirPor(w, &Ziv46::Label7, "0"); }},
    {"Ziv46_Completo", [] { auto* w = new Ziv46; w->Botao3_Click(); return imprimirPor(w, &Ziv46::Label3, "0"); }},
    {"Ziv47_Completo", [] { auto* w = new Ziv47; w->Botao3_Click(); return imprimirPor(w, &Ziv47::Label3, "0"); }},
    {"Ziv48_Completo", [] { auto* w = new Ziv48; w->Botao3_Click(); return imprimirPor(w, &Ziv48::Label3, "0"); }},
    {"BNK23_Cores", [] { auto* w = new BNK23; w->Botao3_Click(); return w; }},
    {"BNK41_Contas", [] { return imprimirPor(new BNK41, &BNK41::Label7, "0"); }},
    {"BNK43_Extracto",
     [] {
       auto* w = new BNK43;
       w->Grid2->setRow(1);
       w->EscolherConta();
       w->Consultar_Click();
       return imprimirPor(w, &BNK43::Label10, "0");
     }},
    {"BNK44_Balancete",
     [] {
       auto* w = new BNK44;
       w->Botao2_Click();
       return imprimirPor(w, &BNK44::Label4, "0");
     }},
    {"Bnk45_Cheques",
     [] {
       auto* w = new Bnk45;
       w->Grid2->setRow(1);
       w->ConfirmarConta();
       w->Consultar_Click();
       return imprimirPor(w, &Bnk45::Label7, "0");
     }},
    {"BNKJuros",
     [] {
       auto* w = new BNKJuros;
       w->Txt1->setTexto(QStringLiteral("25000"));
       w->Txt2->setTexto(QStringLiteral("4,5"));
       w->Txt3->setTexto(QStringLiteral("60"));
       w->Botao1_Click();
       w->Botao3_Click();
       return w;
     }},
  };
}

}  // namespace calvtest
