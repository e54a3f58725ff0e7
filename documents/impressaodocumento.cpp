/*
 * Draws copies of a document into a spool as text and box elements placed in centimetres, and
 * fills the same data from the stored files for a reprint. EscreverDocumento picks the page and
 * the band origins for each copy and has one Escritor draw them; the bands add fixed offsets to
 * those origins, so one layout serves A4 and both halves of a shared sheet. Drawing the table also
 * gathers the net amounts by VAT rate, which the footer prints and clears, so the table must come
 * before the footer in each copy.
 */
#include "documents/impressaodocumento.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/extenso.h"
#include "documents/ficheiros/documentos.h"
#include "documents/ficheiros/somargrid.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "printing/cabecalho.h"
#include "printing/impressao.h"
#include "printing/paginacao.h"
#include "printing/spool.h"
#include "terceiros/ficheiros/entidadesficheiros.h"
#include "terceiros/ficheiros/gravarentidade.h"

using impressao::EstiloElemento;
using impressao::ResultadoListagem;

namespace documentos {

namespace {

constexpr double kBranco = 16777215, kPreto = 0;
constexpr qint16 kMenorExtenso = 8;  // the smallest size of the amount in words

// Where a copy stands on its sheet: the band origins (cm) and the extra depth of the table.
struct Faixas {
  // The origins are not where a band begins but what its offsets are added to, so one may be
  // negative: with rodape at -1 the footer titles start at -1 + 11 = 10 cm.
  double destinatario, dados, tabela, rodape, extra, cabecalho;
};
constexpr Faixas kA4{3, 3.2, 3.7, 14, 10, 0};
constexpr Faixas kA5Cima{1, 1.2, 1.7, -1, -3, 0};
// The upper half moved down 14.85 cm, half the height of an A4 sheet: 1 becomes 15.85 and -1
// becomes 13.85. The extra depth is a length, not a position, and stays -3; a change to kA5Cima
// must be repeated here.
constexpr Faixas kA5Baixo{15.85, 16.05, 16.55, 13.85, -3, 14.85};

const char* const kTitulosVia[5] = {"Original", "Duplicado", "Contabilidade", "Recibo", "Cópia de Recibo"};

QString tituloVia(int via) {
  // Copy 6 and later take the title of copy 5, and a number below 1 that of copy 1, so the index
  // stays in the table.
  const int i = std::clamp(via, 1, 5) - 1;
  return QStringLiteral("Documento processado por computador - ") + QString::fromUtf8(kTitulosVia[i]);
}

bool naoZero(double v) { return std::isfinite(v) && v != 0; }

struct Looks {
  EstiloElemento canto, cobertura, destinatario, titulo, dados, valor, caixa, linha, resumo, extenso, faixa, traco,
      assinatura, via;
};

EstiloElemento estilo(double texto, double fundo, double borda, qint16 tamanho, bool negrito, bool italico,
                      bool transparente, bool moldura, const QString& comando = {}) {
  EstiloElemento e;
  e.corTexto = texto;
  e.corFundo = fundo;
  e.corBorda = borda;
  e.tamanho = tamanho;
  e.negrito = negrito ? -1 : 0;
  e.italico = italico ? -1 : 0;
  e.fundoTransparente = transparente ? -1 : 0;
  e.borda = moldura ? -1 : 0;
  e.comando = comando;
  return e;
}

Looks looks(const impressao::RegCorListagem& c) {
  const double c1 = c.CorTextoColunas, c2 = c.CorFundoColunas, c3 = c.CorTextoDados, c4 = c.CorFundoDados,
               c5 = c.CorBordaDados, c6 = c.CorBordaColunas;
  const QString comando = c.ComandoColunas.trimmed();
  Looks l;
  l.canto = estilo(kPreto, kBranco, c5, 15, false, false, true, true);
  // Opaque white, so that it hides the part of the frame it is laid over.
  l.cobertura = estilo(kBranco, kBranco, kBranco, 15, false, false, false, true);
  l.destinatario = estilo(c3, kBranco, kPreto, 10, false, false, true, false);
  l.titulo = estilo(c1, c2, c6, 8, true, false, true, true, comando);
  l.dados = estilo(c3, c4, c5, 10, false, false, false, true);
  l.valor = estilo(c3, c4, c5, 10, true, false, true, true);
  l.caixa = estilo(c3, c4, c5, 8, true, false, true, true);
  l.linha = estilo(c3, c4, c5, 8, false, false, true, false);
  l.resumo = estilo(c3, c4, c5, 7, false, false, true, false);
  l.extenso = estilo(c3, kBranco, kBranco, 10, true, true, true, false);
  l.faixa = estilo(c3, kBranco, kBranco, 8, true, true, true, false, QString::fromLatin1(kFaixaExtenso));
  l.traco = estilo(kPreto, kBranco, kPreto, 8, false, false, true, false, QStringLiteral("Linha"));
  l.assinatura = estilo(kPreto, kBranco, kPreto, 6, true, false, true, false);
  l.via = estilo(c3, c4, c5, 10, true, true, true, false);
  return l;
}

EstiloElemento comTamanho(EstiloElemento e, qint16 tamanho, bool negrito) {
  e.tamanho = tamanho;
  e.negrito = negrito ? -1 : 0;
  return e;
}

// The VAT summary of one copy: the net amounts by rate, cleared as they print.
using ResumoIva = std::array<double, 101>;

class Escritor {
 public:
  // The spool name and the document are held by reference and must outlive the writer.
  Escritor(const QString& spool, const DocumentoImpresso& doc, const OpcoesImpressaoDocumento& o,
           const impressao::RegCorListagem& cores)
      : spool_(spool), doc_(doc), fundoTabela_(o.origem == OrigemImpressaoDoc::Ficheiros ? 11.0 : 11.2),
        l_(looks(cores)) {}

  void copia(int via, qint16 pagina, const Faixas& f) {
    p_ = pagina;
    impressao::ImprimirCabecalhoDesl(QString::fromLatin1(kCabecalhoDocumentos), spool_, pagina, f.cabecalho);
    destinatario(f.destinatario);
    dados(f.dados, via);
    tabela(f.tabela, f.extra);
    rodape(f.rodape);
  }

 private:
  void el(const QString& t, float alinhamento, double x1, double x2, double y1, double y2, const EstiloElemento& e) {
    impressao::EscreverElemento(spool_, p_, t, alinhamento, x1, x2, y1, y2, e);
  }

  void destinatario(double A) {
    el({}, 0, 10.5, 20, A + 0.5, A + 4, l_.canto);
    // The white covers leave 0.3 cm of the frame at each corner: four corner marks.
    el({}, 0, 10.8, 19.7, A + 0.5, A + 4, l_.cobertura);
    el({}, 0, 10, 20.01, A + 0.8, A + 3.7, l_.cobertura);
    el(doc_.prefixo, 0, 10.8, 19.5, A + 0.8, A + 1.3, l_.destinatario);
    el(doc_.nome, 0, 11.3, 19.5, A + 1.5, A + 2, l_.destinatario);
    el(doc_.morada1, 0, 11.3, 19.5, A + 2, A + 2.5, l_.destinatario);
    el(doc_.morada2, 0, 11.3, 19.5, A + 2.5, A + 3, l_.destinatario);
    el(doc_.localidade, 0, 11.3, 19.5, A + 3, A + 3.5, l_.destinatario);
  }

  void dados(double B, int via) {
    const double t1 = B + 4.5, t2 = B + 5, d2 = B + 5.5;
    el(QStringLiteral("N/Assistente"), 2, 0.5, 2.5, t1, t2, l_.titulo);
    el(QStringLiteral("Código"), 2, 2.5, 5, t1, t2, l_.titulo);
    el(QStringLiteral("NºContribuinte"), 2, 5, 8, t1, t2, l_.titulo);
    el(QStringLiteral("Cond.Pagtº"), 2, 8, 12, t1, t2, l_.titulo);
    el(QStringLiteral("Data"), 2, 12, 15, t1, t2, l_.titulo);
    el(SemBrancosFinais(doc_.designacao), 2, 15, 20, t1, t2, comTamanho(l_.titulo, 10, true));
    el(doc_.assistente, 2, 0.5, 2.5, t2, d2, comTamanho(l_.dados, 8, false));
    el(doc_.codigo, 2, 2.5, 5, t2, d2, l_.dados);
    el(doc_.contribuinte, 2, 5, 8, t2, d2, l_.dados);
    el(doc_.condicoes, 2, 8, 12, t2, d2, l_.dados);
    el(doc_.data, 2, 12, 15, t2, d2, l_.dados);
    el(QStringLiteral("Nº ") + doc_.numero, 2, 15, 20, t2, d2, l_.valor);
    el(tituloVia(via), 1, 0.5, 20, d2, B + 6, l_.via);
  }

  void tabela(double C, double E) {
    struct Coluna {
      const char* titulo;
      double x1, x2;
    };
    static constexpr Coluna kColunas[5] = {
        {"Descrição", 0.5, 13}, {"Valor", 13, 15}, {"% Desconto", 15, 17}, {"% IVA", 17, 18}, {"Total Parcial", 18, 20}};
    for (const Coluna& c : kColunas) el(QString::fromUtf8(c.titulo), 2, c.x1, c.x2, C + 5.5, C + 6, l_.titulo);
    // On A4 a window's table runs from 3.7 + 6 = 9.7 to 3.7 + 11.2 + 10 = 24.9 cm. Rows start 0.05
    // below the top, step 0.4 and are 0.45 high, so the 37th ends at 24.6, inside the frame, and a
    // 38th would end at 25.
    for (const Coluna& c : kColunas) el({}, 2, c.x1, c.x2, C + 6, C + fundoTabela_ + E, l_.caixa);
    double y = C + 6.05;
    for (const LinhaDocImpressa& ln : doc_.linhas) {
      linha(ln, y, y + 0.45);
      y += 0.4;  // a text line takes its row too
    }
  }

  void linha(const LinhaDocImpressa& ln, double y1, double y2) {
    el(ln.descricao, 0, 0.55, 12.95, y1, y2, l_.linha);
    // A value such as 0.004 shows as 0 and counts as a text line; leaving here also keeps the line
    // out of the VAT summary.
    if (ValorMostrado(ln.preco) == 0) return;  // a text line: its description only
    el(TextoValor(ln.preco), 1, 13.05, 14.95, y1, y2, l_.linha);
    if (naoZero(ln.desc1)) el(TextoPercentagem(ln.desc1) + QLatin1Char('%'), 2, 15.05, 15.95, y1, y2, l_.linha);
    if (naoZero(ln.desc2)) el(TextoPercentagem(ln.desc2) + QLatin1Char('%'), 2, 16.05, 16.95, y1, y2, l_.linha);
    // Without a finite rate the line still shows its total but has no rate cell and no place in
    // the summary. The test also guards the index below, as NaN would pass both range comparisons.
    const bool taxa = std::isfinite(ln.iva);
    if (taxa)
      el(ln.iva == 0 ? QStringLiteral("Isento") : TextoPercentagem(ln.iva) + QLatin1Char('%'), 2, 17.05, 17.95, y1, y2,
         l_.linha);
    el(TextoValor(ln.total), 1, 18.05, 19.95, y1, y2, l_.linha);
    if (!taxa) return;
    // A rate outside 0..100 has no row in the summary: it adds nothing.
    const double r = plat::roundHalfEven(ln.iva);
    if (r < 0 || r > 100) return;
    resumo_[size_t(r)] += ValorMostrado(ln.liquido);
  }

  void rodape(double D) {
    struct Titulo {
      const char* texto;
      double x1, x2;
    };
    static constexpr Titulo kTitulos[8] = {{"Incidência", 0.5, 2.5},       {"Taxa", 2.5, 3.5},
                                           {"Valor do Iva", 3.5, 5.5},     {"Total Iliquido", 5.5, 8.5},
                                           {"Total Descontos", 8.5, 11.5}, {"Total Liquido", 11.5, 14.5},
                                           {"Total IVA", 14.5, 17},        {"Total Documento", 17, 20}};
    for (const Titulo& t : kTitulos) el(QString::fromUtf8(t.texto), 2, t.x1, t.x2, D + 11, D + 11.5, l_.titulo);
    const double totais[5] = {doc_.totIliq, doc_.totDesc, doc_.totLiq, doc_.totIva, doc_.totDoc};
    for (int i = 0; i < 5; ++i) {
      const Titulo& t = kTitulos[i + 3];
      el(plat::FormatCurrency(ValorMostrado(totais[i])), 2, t.x1, t.x2, D + 11.5, D + 12, l_.valor);
    }
    for (int i = 0; i < 3; ++i) el({}, 2, kTitulos[i].x1, kTitulos[i].x2, D + 11.5, D + 13.5, l_.caixa);
    int j = 0;
    for (int taxa = 0; taxa <= 100; ++taxa) {
      double& incidencia = resumo_[size_t(taxa)];
      // An exempt line's net is kept under rate 0 and so gets a 0% row; a rate whose net amounts
      // cancel out gets none.
      if (incidencia == 0) continue;
      const double y1 = D + 11.5 + 0.5 * j, y2 = D + 12 + 0.5 * j;
      el(TextoValor(incidencia), 1, 0.6, 2.4, y1, y2, l_.resumo);
      el(QString::number(taxa) + QLatin1Char('%'), 2, 2.6, 3.4, y1, y2, l_.resumo);
      // Worked out from the summed net, so it may differ by a cent from the document's VAT total:
      // three lines of 0.10 at 23 give 0.069, shown 0.07, while SomarGrid, rounding after each
      // line, reaches 0.06.
      el(TextoValor(taxa * incidencia / 100), 1, 3.6, 5.4, y1, y2, l_.resumo);
      // The same writer draws the next copy, whose table adds these amounts again; left in place
      // they would print doubled.
      incidencia = 0;
      ++j;
    }
    // The amount in words stands whole: smaller, or on a second line of its own band.
    impressao::FonteAlvo f;
    // The text is measured with the weight and slant it is drawn in, against 8.5 cm, the width
    // from 11.5 to 20. The size may drop from 10 to 8.
    f.nome = l_.extenso.fonte;
    f.negrito = l_.extenso.negrito != 0;
    f.italico = l_.extenso.italico != 0;
    const impressao::TextoEmLinhas extenso = impressao::TextoEmDuasLinhas(
        QStringLiteral("São: ") + SemBrancosFinais(comum::ValorPorExtenso(ValorMostrado(doc_.totDoc))), 8.5, f,
        l_.extenso.tamanho, kMenorExtenso);
    for (qsizetype i = 0; i < extenso.linhas.size(); ++i) {
      const double y = D + 12.4 + 0.5 * double(i);
      el({}, 2, 11.5, 20, y, y + 0.5, l_.faixa);
      el(extenso.linhas[i], 2, 11.5, 20, y, y + 0.5, comTamanho(l_.extenso, extenso.tamanho, true));
    }
    el({}, 2, 5.7, 11.5, D + 13.5, D + 13.5, l_.traco);
    el(QStringLiteral("(Assinatura e Carimbo)"), 2, 5.7, 11.5, D + 13.5, D + 13.8, l_.assinatura);
  }

  const QString& spool_;
  const DocumentoImpresso& doc_;
  const double fundoTabela_;
  const Looks l_;
  ResumoIva resumo_{};
  qint16 p_ = 1;
};

QString dataFormatada(const QString& t) {
  const std::optional<int> s = plat::dateTextSerial(t);
  return s ? plat::dateText(*s) : t;
}

}  // namespace

// Strips blanks alone: tabs and leading blanks stay.
QString SemBrancosFinais(QString t) {
  qsizetype n = t.size();
  while (n > 0 && t[n - 1] == QLatin1Char(' ')) --n;
  t.truncate(n);
  return t;
}

LinhaDocImpressa LinhaGuardada(const RegRecLin& r, double ultima) {
  // The values follow the field order of LinhaDocImpressa: ultima lands in total and TotSIva in
  // liquido, so the VAT summary adds up net amounts whatever the last cell shows.
  return {SemBrancosFinais(r.Designa), r.Preco, double(r.Desc1), double(r.Desc2), double(r.Iva), ultima, r.TotSIva};
}

ResultadoListagem EscreverDocumento(const DocumentoImpresso& doc, const OpcoesImpressaoDocumento& opcoes) {
  ResultadoListagem res;
  try {
    const impressao::RegCorListagem cores = LerCoresDocumento();
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;
    Escritor escritor(spool, doc, opcoes, cores);
    // Pages are 16-bit: no more copies than the pages can number.
    const int vias = std::clamp(opcoes.vias, 0, opcoes.a4 ? 32767 : 65534);
    qint16 pagina = 1;
    for (int via = 1; via <= vias; ++via) {
      if (opcoes.a4) {
        escritor.copia(via, pagina, kA4);
        // Advances if another copy follows, so pagina ends as the last page used, which
        // ConcluirListagem is given, and does not overflow at the limit.
        if (via < vias) ++pagina;
      } else {
        const bool cima = via % 2 == 1;
        escritor.copia(via, pagina, cima ? kA5Cima : kA5Baixo);
        // Three copies go to page 1 top, page 1 bottom and page 2 top.
        if (!cima && via < vias) ++pagina;
      }
    }
    impressao::ConcluirListagem(res, pagina);
  } catch (const std::exception& e) {
    res.erro = res.spool.falhou(e);
  }
  return res;
}

void EnviarDocumento(const ResultadoListagem& res, bool previsualizar, const QString& titulo) {
  impressao::EnviarListagem(res, previsualizar, titulo, 1);  // laid out for portrait paper
}

QString DocumentoGuardado(qint32 n, DocumentoImpresso& doc) {
  // Cleared first, so a number below 1 gives an empty document and no error. A read that fails
  // further on leaves doc partly filled; it is to be used when the returned text is empty.
  doc = {};
  if (n < 1) return {};
  RegRecCab cab;
  if (QString erro = LerCabecalhoDoc(n, cab); !erro.isEmpty()) return erro;
  doc.prefixo = SemBrancosFinais(cab.Prefixo);
  doc.nome = SemBrancosFinais(cab.Nome);
  doc.morada1 = SemBrancosFinais(cab.Mora1);
  doc.morada2 = SemBrancosFinais(cab.Mora2);
  doc.localidade = SemBrancosFinais(cab.Loca);
  doc.assistente = SemBrancosFinais(cab.Funcionario);
  doc.codigo = SemBrancosFinais(cab.Codigo);
  doc.contribuinte = SemBrancosFinais(cab.Contr);
  doc.condicoes = SemBrancosFinais(cab.CondPgto);
  doc.data = dataFormatada(SemBrancosFinais(cab.Data));
  doc.numero = SemBrancosFinais(cab.Ndoc);
  doc.totIliq = cab.Iliq;
  doc.totDesc = cab.Desc;
  // Not stored in the header: gross less discounts gives it.
  doc.totLiq = cab.Iliq - cab.Desc;
  doc.totIva = cab.TIva;
  doc.totDoc = cab.Total;

  // The designation: a record 1..10 of "Rec_Docs.db_"; another type names none.
  const double tipo = cab.Doc;
  // The type is stored as a float and becomes a record number, so a fraction, a NaN or a value out
  // of range must be kept from the cast.
  if (std::isfinite(tipo) && tipo >= 1 && tipo <= terceiros::kDesignacoes && tipo == std::floor(tipo)) {
    QByteArray bytes;
    const QString f = QString::fromLatin1(terceiros::kFicheiroDocumentos);
    if (QString erro = terceiros::LerRegistoFicheiro(f, terceiros::kRegRecDocs.length(), qint64(tipo), bytes); !erro.isEmpty()) return erro;
    doc.designacao = SemBrancosFinais(terceiros::kRegRecDocs.decode(bytes).Designacao);
  }

  std::vector<RegRecLin> linhas;
  if (QString erro = LerLinhasDoc(cab, linhas); !erro.isEmpty()) return erro;
  doc.linhas.reserve(linhas.size());
  for (const RegRecLin& r : linhas) doc.linhas.push_back(LinhaGuardada(r, r.TotParcial));
  return {};
}

bool ImprimirDocumentoDaJanela(const DocumentoImpresso& doc, bool a4, int vias, bool previsualizar,
                               const QString& titulo) {
  OpcoesImpressaoDocumento o;
  o.a4 = a4;
  o.vias = vias;
  o.origem = OrigemImpressaoDoc::Janela;
  const ResultadoListagem res = EscreverDocumento(doc, o);
  // A failed spool is not handed on; the caller learns of it by the false returned.
  if (res.ok) EnviarDocumento(res, previsualizar, titulo);
  return res.ok;
}

}  // namespace documentos
