// The issued documents from the model: a header and lines for every register of a
// document that has them and for every document paid when issued, the VAT rates, the
// print options and colours, the documents' header design and the band behind the total
// in words. A header's amounts are what the form's sums make of its lines, and its total
// is the register's amount: the last line's value is chosen so.
#include <QtEndian>

#include <cmath>
#include <numbers>
#include <cstring>

#include "documents/ficheiros/documentosficheiros.h"
#include "platform/format.h"
#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "tools/dataset/conjunto.h"

namespace dataset {

namespace {

class Aleatorio {
 public:
  Aleatorio(quint64 semente, quint64 chave) : s_(semente * 0x9E3779B97F4A7C15ULL ^ (chave + 0x632BE59BD9B4E019ULL)) {}
  quint64 proximo() {
    quint64 z = (s_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  double real() { return double(proximo() >> 11) * 0x1.0p-53; }
  int inteiro(int a, int b) { return b <= a ? a : a + int(proximo() % quint64(b - a + 1)); }
  bool chance(double p) { return real() < p; }

 private:
  quint64 s_;
};

// What a document line offers: its description, VAT rate, and whether the month is
// named after it (monthly fees and rents).
struct Artigo {
  const char* designacao;
  int iva;
  bool mensal;
};

// Invoices to sponsors and customers, documents issued to suppliers (their returns and
// services charged to them), to the state, debit notes, and the receipts paid on the spot.
const Artigo kArtigosCliente[] = {
    {"Patrocínio da época desportiva", 23, false}, {"Publicidade no equipamento", 23, false},
    {"Painel publicitário no campo", 23, false},   {"Aluguer do pavilhão", 23, true},
    {"Inscrição no torneio de Verão", 0, false},   {"Bilhetes para o jantar anual", 13, false},
    {"Livro dos 50 anos do clube", 6, false},      {"Aluguer da sala de reuniões", 23, true},
};
const Artigo kArtigosFornecedor[] = {
    {"Devolução de grades de vasilhame", 23, false}, {"Publicidade na revista do clube", 23, false},
    {"Espaço de venda no torneio", 23, false},       {"Refeições servidas no bar", 13, false},
    {"Revistas da época", 6, false},
};
const Artigo kArtigosEstado[] = {{"Acerto de contribuições", 0, true}, {"Declaração de remunerações", 0, true}};
const Artigo kArtigosNota[] = {{"Juros de mora", 0, false}, {"Portes de envio", 23, false},
                               {"Despesas de expediente", 23, false}};
const Artigo kArtigosRecibo[] = {{"Aluguer do pavilhão", 23, true}, {"Bilhetes para o jantar anual", 13, false},
                                 {"Livro dos 50 anos do clube", 6, false}, {"Donativo", 0, false},
                                 {"Inscrição no torneio de Verão", 0, false}};

struct Catalogo {
  const Artigo* artigos;
  int n;
};
template <size_t N>
Catalogo catalogo(const Artigo (&a)[N]) {
  return {a, int(N)};
}

// A protocol's text line, with no value, heads the council's invoices.
constexpr const char* kLinhaTexto = "Ao abrigo do protocolo de colaboração em vigor";

const char* const kMeses[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                              "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};

QString descricao(const Artigo& a, const QDate& dia) {
  QString d = QString::fromUtf8(a.designacao);
  if (a.mensal) d += QStringLiteral(" - %1 de %2").arg(QString::fromUtf8(kMeses[dia.month() - 1])).arg(dia.year());
  return d;
}

// Two decimals, a half away from zero, on the decimal value as the form's format rounds;
// the exact (slower) rounding only near a half cent.
double duasCasas(double v) {
  const double x = v * 100;
  if (std::fabs(x) < 1e12 && std::fabs(std::fabs(x - std::trunc(x)) - 0.5) > 1e-6) return std::round(x) / 100;
  return plat::roundHalfAway(v, 2);
}

// The form's sums, as numbers: each cell rounded on its own, each total from the previous
// rounded total plus the line's unrounded value.
struct Somas {
  double iliquido = 0, descontos = 0, iva = 0, total = 0;
};

// Fills a line's cells from its value and percents; returns its unrounded total.
double preencher(documentos::RegRecLin& l, Somas& s) {
  const double preco = l.Preco;
  const double d1 = l.Desc1 * preco / 100;
  const double d2 = l.Desc2 * (preco - d1) / 100;
  const double liquido = preco - (d1 + d2);
  const double iva = l.Iva * liquido / 100;
  const double total = liquido + iva;
  l.TotSIva = duasCasas(liquido);
  l.ValIva = duasCasas(iva);
  l.TotParcial = duasCasas(total);
  s.iliquido = duasCasas(s.iliquido + preco);
  s.descontos = duasCasas(s.descontos + d1 + d2);
  s.iva = duasCasas(s.iva + iva);
  s.total = duasCasas(s.total + total);
  return total;
}

double factor(const documentos::RegRecLin& l) { return (1 - l.Desc1 / 100.0) * (1 - l.Desc2 / 100.0) * (1 + l.Iva / 100.0); }

void descontos(Aleatorio& r, documentos::RegRecLin& l) {
  if (r.chance(0.25)) l.Desc1 = qint16(r.chance(0.5) ? 5 : 10);
  if (l.Desc1 && r.chance(0.3)) l.Desc2 = qint16(r.inteiro(1, 2) * 5);
}

// The lines of a document of total `valor`: up to `maximo` lines drawn from the catalogue
// for about part of it each, the last one's value chosen so that the document's total
// is `valor`. Appended to `linhas`; the sums returned.
Somas linhasDocumento(Aleatorio& r, const Catalogo& c, const QDate& dia, double valor, int maximo, bool texto,
                      std::vector<documentos::RegRecLin>& linhas) {
  Somas s;
  // The lines of one document name different articles.
  int proximo = r.inteiro(0, c.n - 1);
  auto artigo = [&](documentos::RegRecLin& l) {
    const Artigo& a = c.artigos[proximo++ % c.n];
    l.Designa = descricao(a, dia);
    l.Iva = qint16(a.iva);
  };
  if (texto) {
    documentos::RegRecLin l;
    l.Designa = QString::fromUtf8(kLinhaTexto);
    preencher(l, s);
    linhas.push_back(l);
  }
  const int n = valor < 40 ? 1 : r.inteiro(1, maximo);
  double resto = valor;
  for (int k = 1; k < n; ++k) {
    documentos::RegRecLin l;
    artigo(l);
    descontos(r, l);
    const double alvo = resto * (0.2 + 0.4 * r.real());
    l.Preco = std::max(0.01, duasCasas(alvo / factor(l)));
    preencher(l, s);
    resto = valor - s.total;
    linhas.push_back(l);
  }
  documentos::RegRecLin l;
  descontos(r, l);
  // The nearest values to what is left, a few cents either side; when the rate's steps
  // jump over the cent wanted, the next article (another rate); else the line goes
  // without discount and VAT.
  const Somas antes = s;
  bool certo = false;
  for (int tentativa = 0; tentativa < c.n && !certo; ++tentativa) {
    artigo(l);
    const double base = duasCasas((valor - antes.total) / factor(l));
    for (int d = 0; d <= 8 && !certo; ++d) {
      for (const int sinal : {1, -1}) {
        l.Preco = duasCasas(base + sinal * d * 0.01);
        s = antes;
        preencher(l, s);
        if (s.total == duasCasas(valor)) {
          certo = true;
          break;
        }
      }
    }
  }
  if (!certo) {
    l.Desc1 = l.Desc2 = l.Iva = 0;
    l.Preco = duasCasas(valor - antes.total);
    s = antes;
    preencher(l, s);
  }
  linhas.push_back(l);
  return s;
}

QString condicoes(int prazo) {
  return prazo > 0 ? QStringLiteral("A %1 dias").arg(prazo) : QStringLiteral("Pronto Pgtº.");
}

const char* const kAssistentes[] = {"Ana Ferreira", "Rui Marques"};

// Appends the lines and then the header, as a save does.
struct Escrita {
  QByteArray cab, lin;
  qint32 nCab = 0, nLin = 0;
  std::vector<documentos::RegRecLin> linhas;

  void documento(documentos::RegRecCab h, const Somas& s) {
    h.NReg = ++nCab;
    h.NPLin = nLin + 1;
    for (documentos::RegRecLin& l : linhas) {
      l.NReg = ++nLin;
      lin += documentos::kRegRecLin.encode(l);
    }
    h.NULin = nLin;
    h.Iliq = s.iliquido;
    h.Desc = s.descontos;
    h.TIva = s.iva;
    h.Total = s.total;
    cab += documentos::kRegRecCab.encode(h);
    linhas.clear();
  }
};

QByteArray taxasIva() {
  QByteArray b;
  for (const qint16 t : {23, 13, 6, 0, 22}) b += documentos::kRegTaxaIva.encode(documentos::RegTaxaIva{t});
  return b;
}

// A-4, two copies: two 128-byte records of one float each.
QByteArray impressao() {
  QByteArray b(2 * documentos::kRegistoImpressaoDoc, '\0');
  const float modelo = qToLittleEndian(documentos::kModeloA4), vias = qToLittleEndian(2.0f);
  std::memcpy(b.data(), &modelo, 4);
  std::memcpy(b.data() + documentos::kRegistoImpressaoDoc, &vias, 4);
  return b;
}

// 0x00BBGGRR, as the files store colours: white titles on steel blue, dark text on a
// light blue-grey, grey-blue frames.
QByteArray coresDocumento() {
  impressao::RegCorListagem c;
  c.CorTextoColunas = 0x00FFFFFF;
  c.CorFundoColunas = 0x00804020;
  c.CorTextoDados = 0x00302010;
  c.CorFundoDados = 0x00FAF5F0;
  c.CorBordaDados = 0x00B0A090;
  c.CorBordaColunas = 0x00804020;
  c.CorTextoTitulo = 0x00804020;
  return impressao::kRegCorListagem.encode(c);
}

// The association's block of the documents: left of the addressee (10.5 cm on) and above
// 5.5 cm, so one design serves the A-4 sheet and both halves of the A-5 one. The name
// across the top, the logo under it with the address beside it.
QByteArray cabecalhoDocumentos() {
  const Associacao& a = associacaoDemo();
  return desenhoCabecalho({9.7, 4.0, 0x00804020, 0, 2.9, 6.6, QRectF(0.4, 1.35, 2.2, 2.2)},
                          {{a.nome, 0.3, 0.9, 12, true, 0.3, 9.1},
                           {a.morada, 1.45, 0.5, 9, false},
                           {a.codigoPostal, 1.95, 0.5, 9, false},
                           {QStringLiteral("Contribuinte N.º ") + a.nif, 2.6, 0.5, 9, false},
                           {a.email, 3.1, 0.5, 9, false}});
}

// A GIF of 256 colours from white to a light blue-grey: each pixel one literal code of
// nine bits, the table cleared before it would grow a bit (no compression needed for a
// picture this small).
QByteArray gif(int largura, int altura, const std::vector<quint8>& indices, const std::array<QRgb, 256>& paleta) {
  QByteArray b("GIF89a");
  auto u16 = [&](int v) {
    b += char(v & 0xFF);
    b += char((v >> 8) & 0xFF);
  };
  u16(largura);
  u16(altura);
  b += char(0xF7);  // global table of 256 colours
  b += char(0);
  b += char(0);
  for (const QRgb c : paleta) {
    b += char(qRed(c));
    b += char(qGreen(c));
    b += char(qBlue(c));
  }
  b += char(0x2C);
  u16(0);
  u16(0);
  u16(largura);
  u16(altura);
  b += char(0);
  b += char(8);  // minimum code size
  QByteArray dados;
  quint32 acc = 0;
  int bits = 0;
  auto codigo = [&](int c) {
    acc |= quint32(c) << bits;
    bits += 9;
    while (bits >= 8) {
      dados += char(acc & 0xFF);
      acc >>= 8;
      bits -= 8;
    }
  };
  constexpr int kLimpar = 256, kFim = 257;
  for (size_t i = 0; i < indices.size(); ++i) {
    if (i % 254 == 0) codigo(kLimpar);
    codigo(indices[i]);
  }
  codigo(kFim);
  if (bits > 0) dados += char(acc & 0xFF);
  for (qsizetype o = 0; o < dados.size(); o += 255) {
    const qsizetype n = std::min<qsizetype>(255, dados.size() - o);
    b += char(n);
    b += dados.mid(o, n);
  }
  b += char(0);
  b += char(0x3B);
  return b;
}

// The band behind the total in words (8.5 x 0.5 cm on the page): light in the middle,
// fading to white at both ends and edges.
QByteArray faixaExtenso() {
  constexpr int w = 510, h = 30;
  std::array<QRgb, 256> paleta;
  for (int i = 0; i < 256; ++i) {
    const double t = i / 255.0;
    paleta[size_t(i)] = qRgb(int(std::lround(255 - t * (255 - 214))), int(std::lround(255 - t * (255 - 226))),
                             int(std::lround(255 - t * (255 - 240))));
  }
  std::vector<quint8> px(size_t(w * h));
  for (int y = 0; y < h; ++y) {
    const double fy = std::sin(std::numbers::pi * (y + 0.5) / h);
    for (int x = 0; x < w; ++x) {
      const double fx = std::min(1.0, 4 * std::sin(std::numbers::pi * (x + 0.5) / w));
      px[size_t(y * w + x)] = quint8(std::lround(255 * std::sqrt(fy) * fx));
    }
  }
  return gif(w, h, px, paleta);
}

// Registers and paid documents in date order, the registers first on a day.
template <class F>
void porData(const Modelo& m, F&& f) {
  size_t j = 0;
  for (const DocumentoLancado& d : m.documentos) {
    while (j < m.pagos.size() && m.pagos[j].data < d.data) f(m.pagos[j++], true);
    f(d, false);
  }
  while (j < m.pagos.size()) f(m.pagos[j++], true);
}

}  // namespace

QList<Ficheiro> ficheirosDocumentos(const Modelo& m) {
  Escrita e;
  porData(m, [&](const DocumentoLancado& d, bool pago) {
    if (!d.cabecalho || d.entidade < 1 || size_t(d.entidade) > m.terceiros.size()) return;
    const TerceiroDemo& t = m.terceiros[size_t(d.entidade - 1)];
    Aleatorio r(m.semente, quint64(e.nCab + 1));
    Catalogo c = catalogo(kArtigosCliente);
    if (d.designacao == DocRecibo) c = catalogo(kArtigosRecibo);
    else if (d.designacao == DocNotaDebito) c = catalogo(kArtigosNota);
    else if (t.tipo == TerceiroFornecedor) c = catalogo(kArtigosFornecedor);
    else if (t.tipo == TerceiroEstado) c = catalogo(kArtigosEstado);
    // The council's invoices (the one customer among the books' entities).
    const bool texto = t.entidade >= 0 && t.tipo == TerceiroCliente && d.designacao == DocFactura;
    const Somas s = linhasDocumento(r, c, d.data, d.valor.toDouble(), 3, texto, e.linhas);
    documentos::RegRecCab h;
    h.Data = textoData(d.data);
    h.Doc = float(d.designacao);
    h.Ndoc = QString::number(d.numero);
    h.Codint = t.codint;
    h.Codigo = QString::number(t.codint);
    h.Nome = t.nome;
    h.Mora1 = t.morada1;
    h.Mora2 = t.morada2;
    h.Loca = t.localidade;
    h.Contr = t.nif;
    h.Prefixo = t.prefixo;
    h.Funcionario = QString::fromUtf8(kAssistentes[e.nCab % 2]);
    h.CondPgto = pago ? condicoes(0) : condicoes(t.prazo);
    h.Pago = pago ? documentos::kDocumentoPago : documentos::kDocumentoPorReceber;
    // A document annulled in the entity's account was annulled among the documents too.
    h.Sit = d.anulado ? documentos::kDocumentoAnulado : documentos::kDocumentoValido;
    e.documento(h, s);
  });
  return {
      {QString::fromLatin1(documentos::kFicheiroCabecalhosDoc), e.cab},
      {QString::fromLatin1(documentos::kFicheiroLinhasDoc), e.lin},
      {QString::fromLatin1(documentos::kFicheiroTaxasIva), taxasIva()},
      {QString::fromLatin1(documentos::kFicheiroImpressaoDoc), impressao()},
      {QString::fromLatin1(documentos::kFicheiroCoresDoc), coresDocumento()},
      {QString::fromLatin1(documentos::kCabecalhoDocumentos), cabecalhoDocumentos()},
      // The list of issued documents is a listing: it wears the listings' header.
      {QStringLiteral("RecCab2.inf"), cabecalhoAssociacao()},
      {QStringLiteral("imagens/ext.gif"), faixaExtenso()},
  };
}

QList<Ficheiro> documentosEmEscala(const QDate& hoje, qint32 cabecalhos, qint64 linhas) {
  Escrita e;
  e.cab.reserve(qsizetype(cabecalhos) * documentos::kRegRecCab.length());
  e.lin.reserve(qsizetype(linhas) * documentos::kRegRecLin.length());
  const QDate inicio(hoje.year() - 2, 1, 1);
  const qint64 dias = std::max<qint64>(1, inicio.daysTo(hoje));
  const Catalogo catalogos[] = {catalogo(kArtigosRecibo), catalogo(kArtigosCliente), catalogo(kArtigosNota),
                                catalogo(kArtigosFornecedor), catalogo(kArtigosCliente)};
  std::array<int, 6> numero{};
  for (qint32 k = 0; k < cabecalhos; ++k) {
    Aleatorio r(kSementeDemo, quint64(k) + 1);
    const QDate dia = inicio.addDays(dias * k / std::max(1, cabecalhos));
    const int designacao = r.inteiro(DocRecibo, DocVendaDinheiro);
    // The lines spread evenly: header k ends where its share of them does.
    const qint64 fim = linhas * (k + 1) / std::max(1, cabecalhos), inicioLin = linhas * k / std::max(1, cabecalhos);
    const int n = int(std::max<qint64>(1, fim - inicioLin));
    const Catalogo& c = catalogos[designacao - 1];
    Somas s;
    for (int i = 0; i < n; ++i) {
      documentos::RegRecLin l;
      const Artigo& a = c.artigos[r.inteiro(0, c.n - 1)];
      l.Designa = descricao(a, dia);
      l.Iva = qint16(a.iva);
      descontos(r, l);
      l.Preco = double(r.inteiro(100, 50000)) / 100;
      preencher(l, s);
      e.linhas.push_back(l);
    }
    const int entidade = k % 8 + 1;
    documentos::RegRecCab h;
    h.Data = textoData(dia);
    h.Doc = float(designacao);
    h.Ndoc = QString::number(numero[size_t(designacao)]++ % kMaiorNumeroDocumento + 1);
    h.Codint = entidade;
    h.Codigo = QString::number(entidade);
    h.Nome = QStringLiteral("Entidade %1").arg(entidade);
    h.Funcionario = QString::fromUtf8(kAssistentes[k % 2]);
    h.CondPgto = condicoes(0);
    h.Pago = documentos::kDocumentoPago;
    h.Sit = r.chance(0.01) ? documentos::kDocumentoAnulado : documentos::kDocumentoValido;
    e.documento(h, s);
  }
  return {{QString::fromLatin1(documentos::kFicheiroCabecalhosDoc), e.cab}, {QString::fromLatin1(documentos::kFicheiroLinhasDoc), e.lin}};
}

}  // namespace dataset
