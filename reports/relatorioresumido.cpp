/*
 * Builds the page by walking a constant table of elements and sending each one to a new spool,
 * filling in the title, captions and amounts from the window's data on the way. The table holds
 * position, size and weight, while the kind of an element chooses its text, colours and command.
 * Table order is drawing order, and the amounts depend on it. The printing function hands the
 * writer over as a callback, so preview and print come from the same page.
 */
#include "reports/relatorioresumido.h"

#include <stdexcept>

#include "common/teclas.h"
#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/paginacao.h"
#include "reports/enviolistagem.h"

namespace relatorios {

namespace {

constexpr double kBranco = 0xFFFFFF;
constexpr double kBordaTexto = 0x0FFFFF;
constexpr double kPreto = 0;

// The kind decides where the text comes from and which style defaults are overridden. A new kind
// needs its own case in the switch, or it is written with the table's text on opaque white.
enum class Origem {
  Titulo,   // the period title
  Legenda,  // a caption of the statement, followed by its leader
  Valor,    // an amount, on white over the end of the leader
  Texto,    // a fixed text
  Linha,    // a ruled line
};

// Captions and amounts are numbered apart: the fourth pair on the page joins legendas[5] with
// valores[3], so one index cannot serve both.
struct ElementoPagina {
  Origem origem;
  int indice;  // Legenda: Label1..Label9 from 0; Valor: the amounts in their order
  int pontos;  // Legenda: full stops of the leader
  const char* texto;
  // A ruled line has y1 equal to y2. An amount takes 12.5 to 15.0 of the band its caption fills
  // from 5.0 or 5.5 to 15.0.
  double x1, x2, y1, y2;
  float alinhamento;
  qint16 tamanho;
  bool negrito;
};

// The page, in the order it is written: each amount after its caption, so that its white
// box hides the end of the leader.
constexpr ElementoPagina kElementos[] = {
    {Origem::Titulo, 0, 0, "", 0, 20, 6.0, 7.0, 2, 12, true},
    {Origem::Legenda, 0, 37, "", 5.0, 15.0, 8.0, 8.5, 0, 10, true},
    {Origem::Valor, 0, 0, "", 12.5, 15.0, 8.0, 8.5, 1, 10, true},
    {Origem::Legenda, 1, 61, "", 5.5, 15.0, 8.7, 9.2, 0, 10, true},
    {Origem::Valor, 1, 0, "", 12.5, 15.0, 8.7, 9.2, 1, 10, true},
    {Origem::Legenda, 2, 58, "", 5.5, 15.0, 9.2, 9.7, 0, 10, true},
    {Origem::Valor, 2, 0, "", 12.5, 15.0, 9.2, 9.7, 1, 10, true},
    {Origem::Legenda, 5, 35, "", 5.0, 15.0, 11.2, 11.7, 0, 10, true},
    {Origem::Valor, 3, 0, "", 12.5, 15.0, 11.2, 11.7, 1, 10, true},
    {Origem::Legenda, 3, 56, "", 5.5, 15.0, 11.9, 12.4, 0, 10, true},
    {Origem::Valor, 4, 0, "", 12.5, 15.0, 11.9, 12.4, 1, 10, true},
    {Origem::Legenda, 4, 53, "", 5.5, 15.0, 12.4, 12.9, 0, 10, true},
    {Origem::Valor, 5, 0, "", 12.5, 15.0, 12.4, 12.9, 1, 10, true},
    {Origem::Legenda, 6, 48, "", 5.0, 15.0, 14.4, 14.9, 0, 10, true},
    {Origem::Valor, 6, 0, "", 12.5, 15.0, 14.4, 14.9, 1, 10, true},
    {Origem::Legenda, 7, 61, "", 5.5, 15.0, 15.1, 15.6, 0, 10, true},
    {Origem::Valor, 7, 0, "", 12.5, 15.0, 15.1, 15.6, 1, 10, true},
    {Origem::Legenda, 8, 61, "", 5.5, 15.0, 15.6, 16.1, 0, 10, true},
    {Origem::Valor, 8, 0, "", 12.5, 15.0, 15.6, 16.1, 1, 10, true},
    {Origem::Texto, 0, 0, "Deliberação..: ", 5.0, 15.0, 18.5, 19.0, 0, 10, false},
    {Origem::Linha, 0, 0, "", 7.3, 15.0, 19.0, 19.0, 0, 10, false},
    {Origem::Linha, 0, 0, "", 5.0, 15.0, 19.7, 19.7, 0, 10, false},
    {Origem::Linha, 0, 0, "", 5.0, 15.0, 20.4, 20.4, 0, 10, false},
    {Origem::Texto, 0, 0, "O Presidente", 6.0, 10.0, 21.5, 22.0, 0, 10, false},
    {Origem::Texto, 0, 0, "O Tesoureiro", 9.0, 13.8, 21.5, 22.0, 1, 10, false},
    {Origem::Linha, 0, 0, "", 5.0, 9.5, 22.5, 22.5, 0, 10, false},
    {Origem::Linha, 0, 0, "", 10.5, 15.0, 22.5, 22.5, 0, 10, false},
};

}  // namespace

impressao::ResultadoListagem EscreverRelatorioResumido(const PaginaRelatorioResumido& pagina) {
  impressao::ResultadoListagem res;
  try {
    const impressao::RegCorListagem cores = impressao::LerCoresListagem();
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;
    impressao::ImprimirCabecalho(QString::fromLatin1(impressao::kCabecalhoListagens), spool, 1);
    for (const ElementoPagina& k : kElementos) {
      // A fresh style for each element keeps one element's overrides from reaching the next. The
      // defaults suit an amount, whose case changes only the text.
      impressao::EstiloElemento e;
      e.corTexto = cores.CorTextoDados;
      e.corFundo = kBranco;
      e.corBorda = kBordaTexto;
      e.tamanho = k.tamanho;
      // These flags use -1 for on and 0 for off; a bool assigned directly would give 1 instead.
      e.negrito = k.negrito ? -1 : 0;
      e.borda = 0;
      e.fundoTransparente = 0;
      QString texto = QString::fromUtf8(k.texto);
      switch (k.origem) {
        case Origem::Titulo:
          texto = pagina.titulo;
          e.corTexto = cores.CorTextoTitulo;
          e.fundoTransparente = -1;
          break;
        case Origem::Legenda:
          // indice must lie within 0 to 8, as operator[] does not check it. With pontos 37 the
          // caption is followed by 37 full stops and a colon; the number is fixed, so a longer
          // caption makes a longer text.
          texto = pagina.legendas[size_t(k.indice)] + QString(k.pontos, u'.') + u':';
          e.fundoTransparente = -1;
          e.comando = QStringLiteral("Ndiminui");
          break;
        case Origem::Valor:
          // The opaque white background must stay on here, or the leader would show through the
          // figures.
          texto = pagina.valores[size_t(k.indice)];
          break;
        case Origem::Texto:
          e.comando = QStringLiteral("Ndiminui");
          break;
        case Origem::Linha:
          e.corTexto = kPreto;
          e.corBorda = kPreto;
          e.comando = QStringLiteral("Linha");
          break;
      }
      impressao::EscreverElemento(spool, 1, texto, k.alinhamento, k.x1, k.x2, k.y1, k.y2, e);
    }
    // Reached only after every element was written; an exception on the way skips it.
    impressao::ConcluirListagem(res, 1);
  } catch (const std::exception& ex) {
    // The exception ends here and res is returned as on success, so a caller must look at the
    // result instead of waiting for a throw.
    res.erro = res.spool.falhou(ex);
  }
  return res;
}

bool ImprimirRelatorioResumido(const PaginaRelatorioResumido& pagina, double modo) {
  // pagina is captured by reference, so the lambda must not outlive this call. Only a modo of
  // exactly 0 passes true.
  return EscreverEEnviar([&] { return EscreverRelatorioResumido(pagina); }, modo == 0, pagina.titulo, 0);
}

}  // namespace relatorios
