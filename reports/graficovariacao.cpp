#include "reports/graficovariacao.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/format.h"
#include "printing/graficobarras.h"
#include "printing/paginacao.h"

namespace relatorios {

namespace {

constexpr double kPreto = 0;
constexpr double kBranco = 16777215;
constexpr double kCinzento = 12632256;
constexpr double kEsquerda = 2, kDireita = 20;
constexpr double kTopoQuadrados = 6.5;
constexpr double kZero = 12;
constexpr double kMeiaAltura = 5;  // the scale top stands 5 cm above the zero line
constexpr double kLargura = 1.5;   // of a place
constexpr int kLinhasQuadrados = 21, kQuadradosPorLinha = 34;
// End labels: 7-point text (about 0.28 cm high) in a box as high as the step between two
// of them, so that neither box covers the other's text; they stand within the squares, in
// a box just right of the end point, wide enough for an account's code.
constexpr double kPassoRotulos = 0.35;
constexpr double kRotuloDe = 0.05, kRotuloAte = 0.65;

// Every element of the chart is in Arial, on a transparent background.
impressao::EstiloElemento estilo(double texto, double fundo, double borda, qint16 tamanho, bool negrito, bool caixa,
                      const QString& comando = {}) {
  return impressao::EstiloListagem(texto, fundo, borda, tamanho, negrito, caixa, comando);
}

// The centre of place p (1..12).
double centro(int p) { return 1.25 + kLargura * p; }

}  // namespace

double TopoEscalaVariacao(double maior, RegraEscala regra) {
  if (!std::isfinite(maior) || maior < 0) maior = 0;
  if (regra == RegraEscala::ComFraccao) return impressao::TopoEscalaGrafico(maior);
  const double r = plat::roundHalfEven(maior);
  return r + 1000 - std::fmod(r, 1000);
}

double MaiorMagnitude(const std::vector<double>& valores) {
  double m = 0;
  for (double v : valores)
    if (std::isfinite(v) && std::fabs(v) > m) m = std::fabs(v);
  return m;
}

std::vector<double> CentrosRotulosFim(const std::vector<double>& desejadas, double passo, double minimo,
                                      double maximo) {
  const size_t n = desejadas.size();
  std::vector<size_t> ordem(n);
  std::iota(ordem.begin(), ordem.end(), size_t(0));
  const auto alvo = [&](size_t i) { return std::isfinite(desejadas[i]) ? desejadas[i] : minimo; };
  std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) { return alvo(a) < alvo(b); });

  // Runs of labels laid `passo` apart, each centred on the mean of what its labels want and
  // held inside the bounds; a run that reaches into the next is merged with it.
  struct Grupo {
    size_t inicio, quantos;
    double soma, topo;
  };
  const auto assentar = [&](Grupo& g) {
    const double altura = passo * double(g.quantos - 1);
    const double topo = g.soma / double(g.quantos) - altura / 2;
    g.topo = std::max(minimo, std::min(topo, maximo - altura));
  };
  std::vector<Grupo> grupos;
  for (size_t k = 0; k < n; ++k) {
    grupos.push_back({k, 1, alvo(ordem[k]), 0});
    assentar(grupos.back());
    while (grupos.size() > 1) {
      Grupo& a = grupos[grupos.size() - 2];
      const Grupo& b = grupos.back();
      if (a.topo + passo * double(a.quantos) <= b.topo + 1e-9) break;
      a.quantos += b.quantos;
      a.soma += b.soma;
      grupos.pop_back();
      assentar(grupos.back());
    }
  }
  std::vector<double> centros(n);
  for (const Grupo& g : grupos)
    for (size_t k = 0; k < g.quantos; ++k) centros[ordem[g.inicio + k]] = g.topo + passo * double(k);
  return centros;
}

double DesenharGraficoVariacao(const QString& spool, qint16 pagina, const GraficoVariacao& g) {
  const auto passo = [&](EtapaGrafico e, int n) {
    if (g.progresso) g.progresso(e, n);
  };
  const auto escrever = [&](const QString& texto, float alinhamento, double x1, double x2, double y1, double y2,
                            const impressao::EstiloElemento& e) {
    impressao::EscreverElemento(spool, pagina, texto, alinhamento, x1, x2, y1, y2, e);
  };
  const double topo = TopoEscalaVariacao(g.maior, g.regra);
  // Heights above the zero line; a value that is no number stays on it.
  const auto y = [&](double v) { return std::isfinite(v) ? kZero - kMeiaAltura * v / topo : kZero; };

  passo(EtapaGrafico::Titulo, 0);
  escrever(g.titulo, 2, kEsquerda, kDireita, 5, 6, estilo(kPreto, kBranco, kPreto, 14, true, false));

  // Overlapping boxes whose grey borders draw squares of 0.5 cm.
  const impressao::EstiloElemento quadrado = estilo(kBranco, kBranco, kCinzento, 8, false, true);
  for (int i = 0; i < kLinhasQuadrados; ++i) {
    passo(EtapaGrafico::AntesQuadrados, i + 1);
    const double y1 = kTopoQuadrados + 0.5 * i;
    for (int j = 0; j < kQuadradosPorLinha; ++j)
      escrever({}, 2, kEsquerda + 0.5 * j, kEsquerda + 1.5 + 0.5 * j, y1, y1 + 0.5, quadrado);
    passo(EtapaGrafico::DepoisQuadrados, i + 1);
  }

  const impressao::EstiloElemento marca = estilo(kPreto, kBranco, kPreto, 10, false, true);
  const impressao::EstiloElemento numero = estilo(kPreto, kBranco, kPreto, 10, false, false);
  for (int sinal : {-1, 1})
    for (int i = 0; i <= 10; ++i) {
      const double k = 0.5 * i;
      const double y0 = kZero + sinal * k;  // the height of the value
      const double valor = std::floor(topo * k / 5);
      escrever({}, 2, 1.9, 2.0, y0 - 0.5, y0, marca);
      escrever(plat::FormatCurrency(sinal < 0 ? valor : -valor), 1, 1.0, 1.9, y0 - 0.25, y0 + 0.25, numero);
      passo(EtapaGrafico::PassoEscala, (sinal < 0 ? 1 : 12) + i);
    }
  passo(EtapaGrafico::Escala, 0);

  const bool sozinha = g.escolha >= 1 && size_t(g.escolha) <= g.linhas.size();
  const impressao::EstiloElemento rotuloLugar = estilo(g.cores.CorTextoColunas, g.cores.CorFundoColunas, kPreto,
                                            g.tamanhoLugares, g.negritoLugares, true, g.comandoLugares);
  const impressao::EstiloElemento valorLugar = estilo(g.cores.CorTextoDados, g.cores.CorFundoDados, kPreto, 8, false, true);
  for (int p = 1; p <= kLugaresGrafico; ++p) {
    passo(EtapaGrafico::RotuloLugar, p);
    const double x = centro(p);
    escrever(g.lugares[size_t(p - 1)], 2, x - 0.75, x + 0.75, 6, 6.5, rotuloLugar);
    if (sozinha)
      escrever(g.linhas[size_t(g.escolha - 1)].textos[size_t(p - 1)], 1, x - 0.75, x + 0.75, 17, 17.5, valorLugar);
    passo(EtapaGrafico::DepoisRotuloLugar, p);
  }

  escrever({}, 2, kEsquerda, kDireita, kZero, kZero,
           estilo(kBranco, kBranco, kPreto, 8, false, false, QStringLiteral("Linha")));

  // The end labels stand by their points, spread apart where lines end close together.
  const auto comRotulo = [&](size_t c) {
    if (sozinha && c != size_t(g.escolha - 1)) return false;
    if (g.lugarFim < 2 || g.lugarFim > kLugaresGrafico) return false;
    const double v = g.linhas[c].valores[size_t(g.lugarFim - 1)];
    return v != 0 && std::isfinite(v);
  };
  std::vector<double> desejadas;
  for (size_t c = 0; c < g.linhas.size(); ++c)
    if (comRotulo(c)) desejadas.push_back(y(g.linhas[c].valores[size_t(g.lugarFim - 1)]));
  const std::vector<double> centros = CentrosRotulosFim(desejadas, kPassoRotulos, kTopoQuadrados + kPassoRotulos / 2,
                                                        kTopoQuadrados + 0.5 * kLinhasQuadrados - kPassoRotulos / 2);
  size_t proximoRotulo = 0;
  struct Rotulo {
    const LinhaVariacao* linha;
    double centro;
  };
  std::vector<Rotulo> rotulos;

  // A segment arrives at each place whose value is not 0, from the place before (on the
  // zero line when that one is 0); the end labels stand where a segment arrives.
  for (int p = 1; p <= kLugaresGrafico; ++p) {
    passo(EtapaGrafico::Lugar, p);
    for (size_t c = 0; p >= 2 && c < g.linhas.size(); ++c) {
      if (sozinha && c != size_t(g.escolha - 1)) continue;
      const LinhaVariacao& l = g.linhas[c];
      const double v = l.valores[size_t(p - 1)];
      if (v == 0 || !std::isfinite(v)) continue;
      const double anterior = l.valores[size_t(p - 2)];
      escrever({}, 1, centro(p - 1), centro(p), y(anterior), y(v),
               estilo(kPreto, kBranco, l.cor, 7, false, false, QStringLiteral("Linha2")));
      if (p == g.lugarFim && proximoRotulo < centros.size()) rotulos.push_back({&l, centros[proximoRotulo++]});
    }
    passo(EtapaGrafico::DepoisLugar, p);
  }
  // The labels last, each on a white ground: a line that runs on past the end month passes
  // under its label rather than through its text.
  for (const Rotulo& r : rotulos) {
    const double x = centro(g.lugarFim);
    impressao::EstiloElemento e = estilo(kPreto, kBranco, r.linha->cor, 7, false, false);
    e.fundoTransparente = 0;
    escrever(r.linha->rotulo, 0, x + kRotuloDe, x + kRotuloAte, r.centro - kPassoRotulos / 2,
             r.centro + kPassoRotulos / 2, e);
  }
  passo(EtapaGrafico::Fim, 0);
  return topo;
}

}  // namespace relatorios
