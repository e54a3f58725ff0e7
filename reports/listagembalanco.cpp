#include "reports/listagembalanco.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>

#include "common/teclas.h"
#include "platform/format.h"
#include "platform/yield.h"
#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/paginacao.h"
#include "reports/enviolistagem.h"

using impressao::EscreverElemento;
using impressao::ResultadoListagem;

namespace balanco {

namespace {

constexpr double kBranco = 16777215;

QString u8(const char* s) { return QString::fromUtf8(s); }

// ---- the trial balance ----

struct ColunaBalancete {
  double x1, x2;
  float alinhamento;
};
constexpr ColunaBalancete kColunasBalancete[4] = {{3.25, 4.5, 2}, {4.5, 12.0, 0}, {12.0, 14.5, 1}, {14.5, 17.0, 1}};

// ---- the balance sheet ----

enum class Tipo { Titulo, Texto, Valor, Linha };
enum class Negrito { Nao, Sim, SoVertical };

using V = DadosBalanco::Valor;
constexpr int kNenhum = -1;

// One element of the page. A text's box runs from (x1, y1) to (x2, y2); a line from
// (x1, y1) to (x2, y2), so a horizontal one has y1 = y2 and a vertical one x1 = x2.
struct ElementoBalanco {
  Tipo tipo;
  const char* texto;  // Texto: the fixed text; Linha: the command
  int valor, mais;    // Valor: the caption, and the one added to it (kNenhum: none)
  float alinhamento;
  double y1, y2;
  double xv1, xv2;  // portrait
  double xh1, xh2;  // landscape
  qint16 tamanho;
  Negrito negrito;
  bool italico;
  bool opaco;  // Linha: filled black behind, else clear
};

constexpr ElementoBalanco L(const char* cmd, bool opaco, double y1, double y2, double xv1, double xv2, double xh1,
                            double xh2) {
  return {Tipo::Linha, cmd, kNenhum, kNenhum, 0, y1, y2, xv1, xv2, xh1, xh2, 10, Negrito::Nao, false, opaco};
}
constexpr ElementoBalanco T(const char* texto, float al, double y1, double y2, double xv1, double xv2, double xh1,
                            double xh2, qint16 tam, Negrito n, bool it) {
  return {Tipo::Texto, texto, kNenhum, kNenhum, al, y1, y2, xv1, xv2, xh1, xh2, tam, n, it, false};
}
constexpr ElementoBalanco A(int v, int mais, double y1, double y2, double xv1, double xv2, double xh1, double xh2,
                            Negrito n) {
  return {Tipo::Valor, "", v, mais, 1, y1, y2, xv1, xv2, xh1, xh2, 10, n, false, false};
}

constexpr Negrito N0 = Negrito::Nao, NB = Negrito::Sim, NP = Negrito::SoVertical;

// A column of the page, in tenths of a centimetre: where a heading, the sum beside it, a
// line's caption and a line's amount run from and to, portrait then landscape.
struct ColunaBalanco {
  int titulo[4], soma[4], legenda[4], valor[4];
};
constexpr ColunaBalanco kActivo = {{10, 75, 35, 105}, {75, 103, 105, 140}, {15, 75, 40, 105}, {75, 103, 105, 135}};
constexpr ColunaBalanco kPassivo = {
    {110, 173, 150, 220}, {173, 201, 220, 255}, {115, 173, 155, 220}, {173, 201, 220, 250}};

constexpr double cm(int decimos) { return decimos / 10.0; }

// A heading, at `topo` (tenths of a centimetre), with the sum of its two lines beside it
// (bold in portrait only), and the two lines under it, each caption with its amount.
constexpr std::array<ElementoBalanco, 6> grupo(const ColunaBalanco& c, int topo, const char* titulo, int valor1,
                                               const char* legenda1, int valor2, const char* legenda2) {
  const auto texto = [&](const char* t, int y, const int (&x)[4], Negrito n, bool italico) {
    return T(t, 0, cm(y), cm(y + 5), cm(x[0]), cm(x[1]), cm(x[2]), cm(x[3]), 10, n, italico);
  };
  const auto valor = [&](int v, int mais, int y, const int (&x)[4], Negrito n) {
    return A(v, mais, cm(y), cm(y + 5), cm(x[0]), cm(x[1]), cm(x[2]), cm(x[3]), n);
  };
  return {texto(titulo, topo, c.titulo, NB, true),         valor(valor1, valor2, topo, c.soma, NP),
          texto(legenda1, topo + 7, c.legenda, N0, false), valor(valor1, kNenhum, topo + 7, c.valor, N0),
          texto(legenda2, topo + 12, c.legenda, N0, false), valor(valor2, kNenhum, topo + 12, c.valor, N0)};
}

template <size_t... N>
constexpr auto juntar(const std::array<ElementoBalanco, N>&... partes) {
  std::array<ElementoBalanco, (N + ...)> todos{};
  size_t i = 0;
  ((std::copy(partes.begin(), partes.end(), todos.begin() + i), i += N), ...);
  return todos;
}

// The page in the order it is written; the progress is drawn after elements 8, 20, 31, 47.
constexpr auto kBalanco = juntar(
    std::array{
        ElementoBalanco{Tipo::Titulo, "", kNenhum, kNenhum, 2, 4.0, 5.0, 0.5, 20.5, 3.0, 26.0, 14, NB, false, false},
        T("Activo", 0, 5.0, 6.0, 0.5, 20.3, 3.0, 26.0, 14, NB, true),
        T("Passivo", 1, 5.0, 6.0, 3.0, 20.3, 3.0, 26.0, 14, NB, true),
        L("Linha", true, 5.9, 5.9, 0.5, 20.3, 3.0, 26.0),
        L("Linha", true, 6.0, 6.0, 0.5, 10.45, 3.0, 14.45),
        L("Linha", true, 6.0, 6.0, 10.55, 20.3, 14.55, 26.0),
        L("Linha", true, 6.0, 18.0, 10.45, 10.45, 14.45, 14.45),
        L("Linha", true, 6.0, 18.0, 10.55, 10.55, 14.55, 14.55),
    },
    grupo(kActivo, 65, "Disponibilidades", V::SdCax, "Caixa", V::SdBnk, "Bancos"),
    grupo(kActivo, 90, "Terceiros - Créditos a curto prazo", V::SdSoc, "Sócios", V::SdCli, "Patrocinadores e Outros"),
    grupo(kActivo, 115, "Imobilizado", V::SDImb, "Imobilizações corpóreas", V::SDAmr, "Amortizações acumuladas"),
    std::array{
        L("Linha", false, 13.6, 13.6, 1.5, 10.3, 4.0, 14.0),
        L("Linha", false, 13.6, 16.7, 10.3, 8.3, 14.0, 10.5),
        L("Linha1", true, 16.8, 16.8, 8.3, 10.3, 10.5, 14.0),
        T("Total do Activo", 1, 17.0, 17.5, 0.5, 7.5, 3.5, 10.5, 10, NB, true),
        A(V::TActivo, kNenhum, 17.0, 17.5, 7.5, 10.3, 10.5, 14.0, NB),
    },
    grupo(kPassivo, 65, "Terceiros - Débitos a curto prazo", V::SdFOR, "Fornecedores", V::SdEst,
          "Sector público estatal"),
    std::array{
        L("Linha", false, 8.4, 8.4, 17.3, 20.1, 22.0, 25.5),
        T("Total do Passivo", 1, 8.6, 9.1, 11.5, 17.3, 15.0, 22.0, 10, NB, true),
        A(V::TPassivo, kNenhum, 8.6, 9.1, 17.3, 20.1, 22.0, 25.5, NB),
        T("Situação Liquida", 1, 9.3, 9.8, 11.5, 17.3, 15.0, 22.0, 10, N0, false),
        A(V::SLiq, kNenhum, 9.3, 9.8, 17.3, 20.1, 22.0, 25.5, N0),
        L("Linha", false, 10.0, 10.0, 11.5, 20.1, 15.5, 25.5),
        L("Linha", false, 10.0, 16.7, 20.1, 17.3, 25.5, 22.0),
        L("Linha1", true, 16.8, 16.8, 17.3, 20.1, 22.0, 25.5),
        T("Total do Passivo e Situação Liquida", 1, 17.0, 17.5, 11.0, 17.3, 15.5, 22.0, 10, NB, true),
        A(V::TActivo, kNenhum, 17.0, 17.5, 17.3, 20.1, 22.0, 25.5, NB),
    });
static_assert(kBalanco.size() == 47);

// After which elements (counted from 1) the progress reaches a quarter more.
constexpr int kQuartos[4] = {8, 20, 31, 47};

// An amount, or the sum of two, in the currency form; added in cents so the sum is the sum
// of the amounts shown.
QString montante(const DadosBalanco& d, int v, int mais) {
  const qint64 a = d.centimos[size_t(v)];
  const qint64 b = mais == kNenhum ? 0 : d.centimos[size_t(mais)];
  qint64 c = 0;
  if (__builtin_add_overflow(a, b, &c)) return plat::FormatCurrency(double(a) / 100 + double(b) / 100);
  return plat::FormatCurrency(double(c) / 100);
}

// The page runs alone: a second click while one is written (its events let through) waits
// for nothing and is refused.
bool emCurso = false;

}  // namespace

ResultadoListagem EscreverBalancete(const DadosBalancete& dados, const impressao::ProgressoListagemFn& progresso) {
  ResultadoListagem res;
  try {
    const impressao::RegCorListagem cores = impressao::LerCoresListagem();
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;
    impressao::ImprimirCabecalho(QString::fromLatin1(impressao::kCabecalhoListagens), spool, 1);

    EscreverElemento(spool, 1, dados.titulo, 2, 0.5, 20.5, 5.0, 6.0,
                     impressao::EstiloListagem(cores.CorTextoTitulo, kBranco, kBranco, 14, true, false));
    impressao::EstiloElemento titulos = impressao::EstiloListagem(cores.CorTextoColunas, cores.CorFundoColunas, cores.CorBordaColunas, 10,
                                            true, true, cores.ComandoColunas, true);
    EscreverElemento(spool, 1, dados.celulas[0][0], 2, 3.25, 4.5, 6.0, 6.8, titulos);
    EscreverElemento(spool, 1, dados.celulas[0][1], 2, 4.5, 12.0, 6.0, 6.8, titulos);
    titulos.fundoTransparente = -1;
    EscreverElemento(spool, 1, QStringLiteral("Saldo"), 2, 12.0, 17.0, 6.0, 6.4, titulos);
    titulos.tamanho = 8;
    EscreverElemento(spool, 1, QStringLiteral("Devedor"), 2, 12.0, 14.5, 6.4, 6.8, titulos);
    EscreverElemento(spool, 1, QStringLiteral("Credor"), 2, 14.5, 17.0, 6.4, 6.8, titulos);

    impressao::EstiloElemento linha =
        impressao::EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 10, false, true, {}, true);
    double desvio = 0.2;
    for (int i = 1; i <= 9; ++i) {
      desvio += 0.6;
      for (int c = 0; c < 4; ++c) {
        const ColunaBalancete& k = kColunasBalancete[c];
        EscreverElemento(spool, 1, dados.celulas[size_t(i)][size_t(c)], k.alinhamento, k.x1, k.x2, 6.0 + desvio,
                         6.6 + desvio, linha);
      }
      if (progresso) progresso(i, 9);
      // The progress may yield: a window asked to close meanwhile gets no listing.
      if (plat::CorridaParada()) return res;
    }
    // The totals a little apart from the lines: the caption unboxed, the amounts boxed.
    desvio += 0.8;
    const double y1 = 6.0 + desvio, y2 = 6.6 + desvio;
    linha.borda = 0;
    EscreverElemento(spool, 1, dados.celulas[10][1], 1, 4.5, 12.0, y1, y2, linha);
    linha.borda = -1;
    EscreverElemento(spool, 1, dados.celulas[10][2], 1, 12.0, 14.5, y1, y2, linha);
    EscreverElemento(spool, 1, dados.celulas[10][3], 1, 14.5, 17.0, y1, y2, linha);
    impressao::ConcluirListagem(res, 1);
  } catch (const std::exception& ex) {
    res.erro = res.spool.falhou(ex);
  }
  return res;
}

bool ListarBalancete(const DadosBalancete& dados, double modo, const impressao::ProgressoListagemFn& progresso) {
  const plat::RunGuard guarda(emCurso);
  if (!guarda) return false;
  return relatorios::EscreverEEnviar([&] { return EscreverBalancete(dados, progresso); }, modo == 0, dados.titulo, 1);
}

ResultadoListagem EscreverBalanco(const DadosBalanco& dados, bool horizontal, const ProgressoBalancoFn& progresso) {
  ResultadoListagem res;
  try {
    const impressao::RegCorListagem cores = impressao::LerCoresListagem();
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;
    impressao::ImprimirCabecalho(QString::fromLatin1(impressao::kCabecalhoListagens), spool, 1);
    int quarto = 0;
    for (size_t n = 0; n < std::size(kBalanco); ++n) {
      const ElementoBalanco& k = kBalanco[n];
      const double x1 = horizontal ? k.xh1 : k.xv1, x2 = horizontal ? k.xh2 : k.xv2;
      impressao::EstiloElemento e;
      e.fonte = QStringLiteral("Arial");
      e.tamanho = k.tamanho;
      e.negrito = k.negrito == Negrito::Sim || (k.negrito == Negrito::SoVertical && !horizontal) ? -1 : 0;
      e.italico = k.italico ? -1 : 0;
      e.borda = 0;
      e.corTexto = k.tipo == Tipo::Titulo ? cores.CorTextoTitulo : cores.CorTextoDados;
      e.corFundo = kBranco;
      e.corBorda = kBranco;
      e.fundoTransparente = -1;
      QString texto;
      switch (k.tipo) {
        case Tipo::Titulo:
          texto = dados.titulo;
          break;
        case Tipo::Texto:
          texto = u8(k.texto);
          break;
        case Tipo::Valor:
          texto = montante(dados, k.valor, k.mais);
          break;
        case Tipo::Linha:
          e.corTexto = 0;
          e.corBorda = cores.CorBordaDados;
          e.comando = QString::fromLatin1(k.texto);
          e.fundoTransparente = k.opaco ? 0 : -1;
          e.corFundo = k.opaco ? 0 : kBranco;
          break;
      }
      EscreverElemento(spool, 1, texto, k.alinhamento, x1, x2, k.y1, k.y2, e);
      if (quarto < 4 && int(n) + 1 == kQuartos[quarto]) {
        ++quarto;
        if (progresso) progresso(25 * quarto);
      }
    }
    impressao::ConcluirListagem(res, 1);
  } catch (const std::exception& ex) {
    res.erro = res.spool.falhou(ex);
  }
  return res;
}

bool ListarBalanco(const DadosBalanco& dados, bool horizontal, double modo, const ProgressoBalancoFn& progresso) {
  const plat::RunGuard guarda(emCurso);
  if (!guarda) return false;
  return relatorios::EscreverEEnviar([&] { return EscreverBalanco(dados, horizontal, progresso); }, modo == 0,
                                     dados.titulo, horizontal ? 2 : 1);
}

}  // namespace balanco
