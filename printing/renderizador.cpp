#include "printing/renderizador.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "common/gerirficheiros.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/format.h"
#include "platform/programfolder.h"
#include "platform/yield.h"
#include "printing/alvoimagem.h"
#include "printing/impressao.h"
#include "printing/spool.h"

namespace impressao {

namespace {

ProgressoImpressao& progresso() {
  static ProgressoImpressao p;
  return p;
}

std::function<void(const QString&)>& aviso() {
  static std::function<void(const QString&)> a;
  return a;
}

// The print under way, and whether it was asked to stop.
struct EstadoImpressao {
  bool emCurso = false;
  bool parar = false;
};
EstadoImpressao& impressao() {
  static EstadoImpressao e;
  return e;
}

// The window runs under way whose close waits (CorridaQueCede), innermost last.
std::vector<CorridaQueCede*>& corridas() {
  static std::vector<CorridaQueCede*> c;
  return c;
}

}  // namespace

bool podeCeder() {
  if (corridas().empty()) return false;
  const CorridaQueCede& c = *corridas().back();
  return c.emCurso_ && c.cedencias_ == plat::CedenciasEmCurso();
}

namespace {

// While a print runs, Esc anywhere in the program stops it.
class EscPara final : public QObject {
 public:
  EscPara() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
  }
  ~EscPara() override {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
      PararImpressao();
      return true;
    }
    return QObject::eventFilter(o, e);
  }
};

// Pictures named by elements, kept while their file is unchanged: a header picture is
// painted on every page. A file that is no picture is remembered too, so a damaged
// metafile costs its conversion once, not once a page.
plat::Figura carregarFigura(const QString& nome) {
  struct Entrada {
    QDateTime alterado;
    qint64 tamanho = 0;
    plat::Figura figura;
  };
  static QHash<QString, Entrada> cache;
  const QString caminho = plat::resolvePath(nome);
  const QFileInfo info(caminho);
  if (!info.isFile()) return {};
  auto it = cache.find(caminho);
  if (it != cache.end() && it->alterado == info.lastModified() && it->tamanho == info.size())
    return it->figura;
  const plat::Figura f = plat::Figura::deFicheiro(caminho);
  if (cache.size() > 32) cache.clear();
  cache.insert(caminho, Entrada{info.lastModified(), info.size(), f});
  return f;
}

// A number with at least `digitos` digits, as the barcode is given it; a text that is no
// number stays as it is.
QString digitosCodigo(const QString& texto, int digitos) {
  bool numero = false;
  const double v = plat::parseNumber(texto, &numero);
  QString s = numero ? plat::Format(v, QString(digitos, u'0')) : texto;
  while (s.endsWith(u' ')) s.chop(1);
  return s;
}

struct Execucao {
  AlvoDesenho& alvo;
  qint16 de;
  qint16 ate;
  qint16 preview;
  qint16 paginaActual = 0;
  qint16 paginaAnterior = 1;
  qint64 lidos = 0;
  qint64 total = 0;
  int bloco = -1;
};

void desenharElemento(Execucao& x, RegElementoImpressao e) {
  AlvoDesenho& alvo = x.alvo;
  QString texto = e.Texto;
  QString comando = e.Comando;

  // Narrow media: every page a print document of its own.
  if (alvo.eImpressora() && alvo.larguraImprimivelCm() < 10 && e.Pagina > x.paginaAnterior)
    alvo.fimDocumento();

  // Lines and flood fills count as blank commands from here on.
  bool eLinha = false, eInundacao = false;
  int larguraLinha = 1;
  QString comandoLinha;
  const QString inicio = comando.left(5).toUpper();
  if (inicio == QLatin1String("LINHA")) {
    eLinha = true;
    comandoLinha = comando.toUpper();
    const QChar c = comando.size() > 5 ? comando.at(5) : QChar();
    larguraLinha = (c >= u'1' && c <= u'9') ? c.unicode() - u'0' : 1;
    comando.clear();
  } else if (inicio == QLatin1String("FLOOD")) {
    eInundacao = true;
    comando.clear();
  }
  const QString comandoMaius = comando.toUpper();

  if (x.preview == 0) {
    if (e.Pagina != x.paginaActual && x.paginaActual > 0) alvo.novaPagina();
    x.paginaActual = e.Pagina;
  }
  // An element without a place draws nothing; one beyond the page is held at its limits.
  if (!std::isfinite(e.X1) || !std::isfinite(e.X2) || !std::isfinite(e.Y1) || !std::isfinite(e.Y2)) return;
  for (double* c : {&e.X1, &e.X2, &e.Y1, &e.Y2}) *c = std::clamp(*c, -kLimiteCm, kLimiteCm);
  if (x.preview == -1) {
    e.X1 += 0.3;
    e.X2 += 0.3;
  }
  const double X1 = e.X1, X2 = e.X2, Y1 = e.Y1, Y2 = e.Y2;
  const double largura = X2 - X1;

  FonteAlvo f;
  f.nome = e.Fonte;
  f.tamanho = std::min<double>(e.Tamanho, kTamanhoMaximoPt);
  f.negrito = e.Negrito != 0;
  f.italico = e.Italico != 0;
  f.sublinhado = e.Sublinhado != 0;
  alvo.definirFonte(f);
  double w = alvo.larguraTexto(texto);

  // Shrinking, in half points, to the first size at or below 6.
  if (comandoMaius != QLatin1String("NDIMINUI") && w + 0.12 >= largura) {
    for (int n = 0;;) {
      FonteAlvo menor = alvo.fonte();
      menor.tamanho -= 0.5;
      alvo.definirFonte(menor);
      w = alvo.larguraTexto(texto);
      ++n;
      if (n > 1000 || largura > w + 0.12 || alvo.fonte().tamanho <= 6) break;
    }
  }
  // Still too wide at the smallest size: the face standing in for the design's may be
  // wider than it, so the text is condensed until it fits rather than run over the next
  // cell. Only a cell that is left to shrink; "Ndiminui" and "diminui" keep their rules.
  if (comandoMaius != QLatin1String("NDIMINUI") && comandoMaius != QLatin1String("DIMINUI") &&
      w + 0.12 >= largura && largura > 0.12 && w > 0) {
    FonteAlvo estreita = alvo.fonte();
    estreita.estiramento = std::clamp(int(std::floor(100.0 * (largura - 0.12) / w)), plat::kMenorEstiramento, 99);
    for (;; --estreita.estiramento) {
      alvo.definirFonte(estreita);
      w = alvo.larguraTexto(texto);
      if (largura > w + 0.12 || estreita.estiramento <= plat::kMenorEstiramento) break;
    }
  }
  // Cutting at the end.
  if (comandoMaius == QLatin1String("DIMINUI") && w + 0.12 >= largura) {
    do {
      texto.chop(1);
      w = alvo.larguraTexto(texto);
    } while (!(largura > w + 0.12 || texto.isEmpty()));
  }

  const QRectF caixa(QPointF(X1, Y1), QPointF(X2, Y2));
  ModoRaster modo = ModoRaster::Copiar;
  if (e.Borda == -1 || e.FundoTransparente == 0) {
    if (e.FundoTransparente == -1) modo = ModoRaster::Mascara;
    alvo.preencher(caixa, plat::oleColorFromNumber(e.CorFundo), modo);
  }

  const bool codBar = comando.startsWith(QLatin1String("CodBar"));
  if (comando.compare(QLatin1String(" ")) > 0 && comandoMaius != QLatin1String("NDIMINUI") &&
      comandoMaius != QLatin1String("DIMINUI")) {
    modo = ModoRaster::Mascara;
    if (!codBar) {
      const plat::Figura f = carregarFigura(comando);
      if (!f.isNull()) alvo.figura(QRectF(X1, Y1, largura + 0.012, Y2 - Y1 + 0.012), f, comando);
    }
  }

  double px;
  if (e.Alinhamento == 2) px = XCentrado(alvo, texto, X1, X2);
  else if (e.Alinhamento == 1) px = XDireita(alvo, texto, X2) - 0.1;
  else px = X1 + 0.1;
  const double py = YCentrado(alvo, texto, Y1, Y2);
  if (!codBar && !texto.isEmpty()) alvo.escreverTexto(px, py, texto, plat::oleColorFromNumber(e.CorTexto));

  if (comando == QLatin1String("CodBar") || comando == QLatin1String("CodBar8")) {
    const QString digitos = digitosCodigo(e.Texto, comando == QLatin1String("CodBar") ? 13 : 8);
    alvo.codigoBarras(caixa.normalized(), digitos);
  }

  if (eLinha && !eInundacao) {
    EstiloLinha estilo = EstiloLinha::Solido;
    if (comandoLinha == QLatin1String("LINHAP1")) estilo = EstiloLinha::Tracejado;
    else if (comandoLinha == QLatin1String("LINHAP2")) estilo = EstiloLinha::Pontilhado;
    else if (comandoLinha == QLatin1String("LINHAP3")) estilo = EstiloLinha::TracoPonto;
    else if (comandoLinha == QLatin1String("LINHAP4")) estilo = EstiloLinha::TracoPontoPonto;
    const int larg = (x.preview == 0 && larguraLinha > 1) ? 4 * larguraLinha : larguraLinha;
    // The mode left by the fill: a masked fill leaves its mask for the line.
    const ModoRaster modoLinha =
        (e.FundoTransparente == -1 && e.Borda == -1) ? ModoRaster::Mascara : ModoRaster::Copiar;
    alvo.linha(QPointF(X1, Y1), QPointF(X2, Y2), plat::oleColorFromNumber(e.CorBorda), larg, estilo,
               modoLinha);
  }

  if (e.Borda == -1 && !eInundacao)
    alvo.contorno(caixa, plat::oleColorFromNumber(e.CorBorda), ModoRaster::Mascara);

  if (eInundacao) {
    // 37.8 pixels to the centimetre on the screen; a finer device scales the point.
    const double k = 37.8 * alvo.pixeisPorCm() / (96.0 / 2.54);
    const double fx = std::nearbyint(X1 * k), fy = std::nearbyint(Y1 * k);
    if (std::fabs(fx) < 1e9 && std::fabs(fy) < 1e9)
      alvo.inundar(QPoint(int(fx), int(fy)), plat::oleColorFromNumber(e.CorFundo),
                   plat::oleColorFromNumber(e.CorBorda));
  }
}

void avancarProgresso(Execucao& x) {
  ++x.lidos;
  if (x.total <= 0) return;
  const int k = int(21 * x.lidos / x.total);
  if (k != x.bloco) {
    x.bloco = k;
    if (progresso().bloco) progresso().bloco(k);
  }
}

void processar(Execucao& x, const IndiceSpool& indice, qint32 n) {
  try {
    desenharElemento(x, indice.elemento(n));
  } catch (...) {
    // A failing element is left out; the run goes on.
  }
  avancarProgresso(x);
  x.paginaAnterior = indice.paginaDe(n);
}

// The records of pages de..ate from the index: page after page, each page's records in
// file order, so preview and printer draw the same elements whatever order the spool was
// written in.
std::vector<qint32> registosDasPaginas(const IndiceSpool& indice, qint16 de, qint16 ate) {
  std::vector<qint32> registos;
  for (qint16 p : indice.paginas())
    if (p >= de && p <= ate) {
      const auto& r = indice.registos(p);
      registos.insert(registos.end(), r.begin(), r.end());
    }
  return registos;
}

// False when a print was stopped before its last element.
bool desenhar(AlvoDesenho& alvo, const IndiceSpool& indice, qint16 de, qint16 ate, qint16 preview) {
  const std::vector<qint32> registos = registosDasPaginas(indice, de, ate);
  Execucao x{alvo, de, ate, preview};
  x.total = qint64(registos.size());
  if (preview != 0) {
    for (qint32 n : registos) processar(x, indice, n);
    return true;
  }
  // A run asked to stop (its window closes) prints nothing, as on Esc.
  if (plat::CorridaParada()) return false;
  plat::Yielder ceder;
  for (qint32 n : registos) {
    processar(x, indice, n);
    if (!podeCeder()) continue;
    ceder();
    if (impressao().parar || plat::CorridaParada()) return false;
  }
  return true;
}

}  // namespace

void DefinirProgressoImpressao(const ProgressoImpressao& p) { progresso() = p; }

void DefinirAvisoImpressao(const std::function<void(const QString&)>& a) { aviso() = a; }

CorridaQueCede::CorridaQueCede(const bool& emCurso) : emCurso_(emCurso), cedencias_(plat::CedenciasEmCurso()) {
  corridas().push_back(this);
}

CorridaQueCede::~CorridaQueCede() {
  if (!corridas().empty()) corridas().pop_back();
}

void CederNaEscrita() {
  if (corridas().empty()) return;
  CorridaQueCede& c = *corridas().back();
  // An element takes well under a microsecond to write: the clock is looked at once in a
  // batch of them, from the first on.
  if (c.escritos_++ % 64 != 0) return;
  if (!podeCeder() || plat::CorridaParada()) return;
  // The run's own yielder: it stays where it is while the turn runs other handlers.
  c.ceder_();
}

bool CederAntesDeMostrar() {
  if (plat::CorridaParada()) return false;
  if (podeCeder()) plat::CederEventos();
  return !plat::CorridaParada();
}

void PararImpressao() {
  if (impressao().emCurso) impressao().parar = true;
}

bool ImpressaoEmCurso() { return impressao().emCurso; }

FimEspera EsperarEntrega(const std::function<bool()>& pronta, int ms, const QString& texto) {
  QElapsedTimer relogio;
  relogio.start();
  const bool ceder = podeCeder() && !plat::CorridaParada();
  const EstadoImpressao antes = impressao();
  impressao() = EstadoImpressao{true, false};
  const auto repor = qScopeGuard([&antes] { impressao() = antes; });
  if (progresso().inicio) progresso().inicio();
  if (aviso()) aviso()(texto);
  const auto fechar = qScopeGuard([] {
    if (progresso().fim) progresso().fim();
  });
  if (!ceder) {
    while (!pronta()) {
      if (relogio.elapsed() >= ms) return FimEspera::Esgotada;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return FimEspera::Pronta;
  }
  const EscPara esc;
  // Wakes the loop now and then, when no event comes to do so.
  QTimer despertar;
  despertar.start(20);
  while (!pronta()) {
    if (impressao().parar || plat::CorridaParada()) return FimEspera::Parada;
    if (relogio.elapsed() >= ms) return FimEspera::Esgotada;
    plat::CederEventos(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return FimEspera::Pronta;
}

bool ImprimirSpool(AlvoDesenho& alvo, qint16 dePagina, qint16 atePagina, const QString& spool,
                   qint16 preview) {
  FecharSpoolEscrita();
  const QString caminho = plat::resolvePath(spool);  // copied before anything can change it
  if (preview != 0) {
    if (progresso().inicio) progresso().inicio();
    desenhar(alvo, IndiceSpool::ler(caminho), dePagina, atePagina, preview);
    if (progresso().fim) progresso().fim();
    return true;
  }
  // A print started while another yields keeps the stop of its own run.
  bool completa = false;
  {
    const EstadoImpressao antes = impressao();
    impressao() = EstadoImpressao{true, false};
    const auto repor = qScopeGuard([&antes] { impressao() = antes; });
    const EscPara esc;
    if (progresso().inicio) progresso().inicio();
    completa = desenhar(alvo, IndiceSpool::ler(caminho), dePagina, atePagina, preview);
    if (progresso().fim) progresso().fim();
  }
  if (completa) alvo.fimDocumento();
  else alvo.interromperDocumento();
  if (!SpoolRetido(caminho)) comum::ApagarFicheiroTemp(caminho);
  return completa;
}

void DesenharPaginas(AlvoDesenho& alvo, const IndiceSpool& indice, qint16 dePagina,
                     qint16 atePagina, qint16 preview) {
  FecharSpoolEscrita();
  if (progresso().inicio) progresso().inicio();
  desenhar(alvo, indice, dePagina, atePagina, preview);
  if (progresso().fim) progresso().fim();
}

QImage DesenharPaginaImagem(const IndiceSpool& indice, qint16 pagina, QSizeF papelCm, double dpi,
                            qint16 preview) {
  QImage img = AlvoImagem::novaPagina(papelCm, dpi);
  {
    AlvoImagem alvo(img);
    DesenharPaginas(alvo, indice, pagina, pagina, preview);
  }
  return img;
}

}  // namespace impressao
