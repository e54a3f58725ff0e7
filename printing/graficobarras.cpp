/*
 * Draws a bar chart as spool elements, scaled so that the largest finite value stays below the
 * scale top. The scale top is worked out first, since every bar height, line segment and scale
 * label depends on it. A writer object then keeps the current page, band, place in the band and
 * last line height while the groups are written in order. When a band fills up, it moves on and
 * draws the legend and scale again before the next group.
 */
#include "printing/graficobarras.h"

#include <cmath>
#include <limits>

#include "platform/format.h"
#include "printing/impressao.h"
#include "printing/paginacao.h"

namespace impressao {

namespace {

constexpr double kBranco = 16777215;
constexpr double kCoresBarras[3] = {65280, 255, 65535};  // green, red, yellow
constexpr int kGruposPorBanda = 12;
constexpr int kBandasPorPagina = 3;
constexpr double kAlturaBanda = 8;
constexpr double kTopoPrimeiraBanda = 2;
constexpr double kLarguraGrupo = 1.5;
constexpr double kAlturaPlot = 5;  // the scale top stands 5 cm above the baseline
constexpr double kBase = 7;        // baseline below the band's top

// Chart elements are black on white, transparent, in Arial.
EstiloElemento estilo(qint16 tamanho, bool negrito, bool caixa, double fundo = kBranco, const QString& figura = {}) {
  return EstiloListagem(0, fundo, 0, tamanho, negrito, caixa, figura);
}

class Escritor {
 public:
  // Keeps references to the spool name and options, so both must outlive the writer. altura()
  // reads topo_, so topo_ must stay declared before ultimaAltura_, as members are initialised in
  // declaration order.
  Escritor(const QString& spool, const OpcoesGraficoBarras& o, double topo, double saldoInicial,
           qint16 tamanhoRotulos)
      : spool_(spool), o_(o), topo_(topo), ultimaAltura_(altura(saldoInicial)), tamanhoRotulos_(tamanhoRotulos) {}

  void titulo() {
    escrever(o_.titulo, 2, 2, 20, y0_, y0_ + 1, estilo(14, true, false));
    if (!o_.periodo.isEmpty()) escrever(o_.periodo, 2, 2, 20, y0_ + 1, y0_ + 1.5, estilo(10, true, false));
  }

  void escala() {
    for (int i = 0; i <= 10; ++i) {
      // k is the height in cm above the baseline. Each label is centred on its mark: k = 5 gives
      // y0_ + 1.75 to 2.25, around y0_ + 2, which is the baseline at 7 less 5.
      const double k = i * 0.5;
      escrever({}, 2, 1.9, 2.0, y0_ + 6.5 - k, y0_ + 7 - k, estilo(10, false, true));
      escrever(RotuloEscalaGrafico(k, topo_), 1, 1.0, 1.9, y0_ + 6.75 - k, y0_ + 7.25 - k, estilo(10, false, false));
    }
  }

  void legenda() {
    const bool minusculas = o_.legendaMinusculasDepoisDaPrimeiraBanda && bandas_ > 0;
    for (int i = 0; i < 4; ++i) {
      const QString& f = o_.figuras[size_t(i)];
      // Four rows of 0.4 end at y0_ + 9, one centimetre into the next band. They still clear it,
      // because that band's scale starts at y0_ + 9.5. The value rows in grupo() use the same
      // positions.
      const double y = y0_ + 7.4 + 0.4 * i;
      escrever(o_.legendas[size_t(i)], 2, 0.5 + 0.1 * i, 2.0, y, y + 0.4,
               estilo(8, false, true, o_.fundosLegenda[size_t(i)], minusculas ? f.toLower() : f));
      if (i == 3 && o_.legendaSaldoSemFigura)
        escrever(o_.legendas[3], 2, 0.8, 2.0, y, y + 0.4, estilo(8, false, true, o_.fundosLegenda[3]));
    }
  }

  void grupo(const GrupoGrafico& g) {
    const double x = kLarguraGrupo * grupoNaBanda_;
    const double base = y0_ + kBase;
    for (int b = 0; b < 3; ++b) {
      const double h = altura(g.valores[size_t(b)]);
      if (desenha(h))
        escrever({}, 2, 2 + x + 0.5 * b, 2.5 + x + 0.5 * b, base - h, base,
                 estilo(10, true, true, kCoresBarras[b], o_.figuras[size_t(b)]));
    }
    // The line height moves on only when a segment is drawn, so a skipped balance leaves no drop
    // to zero. With a top of 1000, balances 100, 0, 300 under soValoresPositivos give heights 0.5,
    // none, 1.5, and the third segment rises from 0.5. New bands do not reset it.
    const double hSaldo = altura(g.valores[3]);
    if (desenha(hSaldo)) {
      escrever({}, 2, 2 + x, 3.5 + x, base - ultimaAltura_, base - hSaldo,
               estilo(10, true, false, kBranco, QStringLiteral("Linha2")));
      ultimaAltura_ = hSaldo;
    }
    for (int i = 0; i < 4; ++i) {
      const double y = y0_ + 7.4 + 0.4 * i;
      escrever(g.textos[size_t(i)], 1, 2 + x, 3.5 + x, y, y + 0.4, estilo(8, false, true));
    }
    // The picture face is written before the label that shares its box, so the label comes on top
    // of it.
    escrever({}, 2, 2 + x, 3.5 + x, base, base + 0.4, estilo(10, true, true, kBranco, o_.figuras[3]));
    escrever(g.rotulo, 2, 2 + x, 3.5 + x, base, base + 0.4, estilo(tamanhoRotulos_, true, true));
    ++grupoNaBanda_;
  }

  bool bandaCheia() const { return grupoNaBanda_ >= kGruposPorBanda; }

  // The next band: 8 cm lower, or at the top of a new page after the third.
  void novaBanda() {
    // Count and position change before the legend and scale are drawn, since both read them. Band
    // tops on a page are 2, 10 and 18.
    ++bandas_;
    if (++bandaNaPagina_ < kBandasPorPagina) {
      y0_ += kAlturaBanda;
    } else {
      y0_ = kTopoPrimeiraBanda;
      bandaNaPagina_ = 0;
      if (pagina_ < std::numeric_limits<qint16>::max()) ++pagina_;
    }
    grupoNaBanda_ = 0;
    legenda();
    escala();
  }

  qint16 pagina() const { return pagina_; }

 private:
  double altura(double v) const { return v * kAlturaPlot / topo_; }
  // A zero height draws nothing in either mode; negative heights pass only when soValoresPositivos
  // is off.
  bool desenha(double h) const { return std::isfinite(h) && (o_.soValoresPositivos ? h > 0 : h != 0); }
  void escrever(const QString& texto, float al, double x1, double x2, double y1, double y2, const EstiloElemento& e) {
    EscreverElemento(spool_, pagina_, texto, al, x1, x2, y1, y2, e);
  }

  const QString& spool_;
  const OpcoesGraficoBarras& o_;
  const double topo_;
  double ultimaAltura_;
  const qint16 tamanhoRotulos_;
  qint16 pagina_ = 1;
  double y0_ = kTopoPrimeiraBanda;
  int bandaNaPagina_ = 0;
  int bandas_ = 0;  // bands started before the current one, over all pages
  int grupoNaBanda_ = 0;
};

}  // namespace

double MaximoGrafico(const std::vector<GrupoGrafico>& grupos) {
  double m = 0;
  for (int c = 0; c < 4; ++c)
    for (const GrupoGrafico& g : grupos) {
      const double v = g.valores[size_t(c)];
      // An infinite value let in here would make the scale top infinite and flatten every finite
      // bar to nothing.
      if (std::isfinite(v) && v > m) m = v;
    }
  return m;
}

double TopoEscalaGrafico(double maximo) {
  const double r = plat::roundHalfEven(maximo);
  // The remainder in 64 bits: amounts past 2^31 still get their step.
  if (!(std::fabs(r) < 9.0e18)) return maximo + 1000;
  // The remainder is 0 to 999 for the maxima passed here, which are never negative, so the top is
  // 1 to 1000 above the largest value and the division in altura() never meets zero.
  const qint64 resto = qint64(r) % 1000;
  return maximo + double(1000 - resto);
}

QString RotuloEscalaGrafico(double k, double topo) { return plat::FormatCurrency(std::floor(k * topo / 5)); }

ResultadoGraficoBarras EscreverGraficoBarras(const QString& spool, const std::vector<GrupoGrafico>& grupos,
                                             double saldoInicial, const OpcoesGraficoBarras& opcoes) {
  ResultadoGraficoBarras res;
  res.topoEscala = TopoEscalaGrafico(MaximoGrafico(grupos));
  // Every group's label in one size, the largest at which all fit their 1.5 cm.
  QStringList rotulos;
  for (const GrupoGrafico& g : grupos) rotulos << g.rotulo;
  const qint16 tamanho = TamanhoQueCabe(rotulos, kLarguraGrupo, FonteAlvo{QStringLiteral("Arial"), 10, true}, 10, 6);
  Escritor w(spool, opcoes, res.topoEscala, std::isfinite(saldoInicial) ? saldoInicial : 0, tamanho);
  w.titulo();
  w.escala();
  w.legenda();
  for (size_t i = 0; i < grupos.size(); ++i) {
    w.grupo(grupos[i]);
    // Twelve groups fill one band and stop there; with bandaVaziaDepoisDeCheia an empty second
    // band follows. With 36 groups that extra band opens page 2, so the returned page count rises
    // too.
    if (w.bandaCheia() && (opcoes.bandaVaziaDepoisDeCheia || i + 1 < grupos.size())) w.novaBanda();
  }
  res.paginas = w.pagina();
  return res;
}

}  // namespace impressao
