/*
 * Keeps a list of drawing calls instead of painting them, so a listing can be examined afterwards.
 * Each drawing call takes a fresh record from nova(), fills in the fields its kind uses and
 * appends it to ops_, which therefore holds the calls in order. Text is measured by arithmetic on
 * the current font, and doTipo(), textos() and contar() read the list back.
 */
#include "printing/alvogravacao.h"

namespace impressao {

double AlvoGravacao::larguraTexto(const QString& texto) {
  // Every UTF-16 unit counts the same: 10 of them at size 12 and estiramento 50 give 10 * 12 * 50
  // / 100 = 60 times kLarguraPorPonto.
  return texto.size() * fonte_.tamanho * kLarguraPorPonto * fonte_.estiramento / 100.0;
}

double AlvoGravacao::alturaTexto(const QString&) { return fonte_.tamanho * kAlturaPorPonto; }

OperacaoGravada AlvoGravacao::nova(OperacaoGravada::Tipo tipo) {
  OperacaoGravada o;
  o.tipo = tipo;
  // A copy, so a later font change leaves earlier records as they were.
  o.fonte = fonte_;
  return o;
}

void AlvoGravacao::escreverTexto(double x, double y, const QString& texto, quint32 cor) {
  auto o = nova(OperacaoGravada::Tipo::Texto);
  o.ponto = QPointF(x, y);
  o.texto = texto;
  o.cor = cor;
  ops_.push_back(o);
}

void AlvoGravacao::preencher(const QRectF& cm, quint32 cor, ModoRaster modo) {
  auto o = nova(OperacaoGravada::Tipo::Preencher);
  o.cm = cm;
  o.cor = cor;
  o.modo = modo;
  ops_.push_back(o);
}

void AlvoGravacao::contorno(const QRectF& cm, quint32 cor, ModoRaster modo) {
  auto o = nova(OperacaoGravada::Tipo::Contorno);
  o.cm = cm;
  o.cor = cor;
  o.modo = modo;
  ops_.push_back(o);
}

void AlvoGravacao::linha(QPointF de, QPointF ate, quint32 cor, int larguraPx, EstiloLinha estilo,
                         ModoRaster modo) {
  auto o = nova(OperacaoGravada::Tipo::Linha);
  // Not normalized: a line from (5, 2) to (1, 2) has width -4, and topLeft() is still its start.
  o.cm = QRectF(de, ate);
  o.cor = cor;
  o.largura = larguraPx;
  o.estilo = estilo;
  o.modo = modo;
  ops_.push_back(o);
}

// The pixels are dropped; origem goes into texto, yet textos() passes it over because it selects
// by tipo.
void AlvoGravacao::imagem(const QRectF& cm, const QImage&, OperacaoImagem op, const QString& origem) {
  auto o = nova(OperacaoGravada::Tipo::Imagem);
  o.cm = cm;
  o.opImagem = op;
  o.texto = origem;
  ops_.push_back(o);
}

void AlvoGravacao::inundar(QPoint px, quint32 cor, quint32 limite) {
  auto o = nova(OperacaoGravada::Tipo::Inundar);
  o.px = px;
  o.cor = cor;
  o.limite = limite;
  ops_.push_back(o);
}

void AlvoGravacao::novaPagina() { ops_.push_back(nova(OperacaoGravada::Tipo::NovaPagina)); }
void AlvoGravacao::fimDocumento() { ops_.push_back(nova(OperacaoGravada::Tipo::FimDocumento)); }

std::vector<OperacaoGravada> AlvoGravacao::doTipo(OperacaoGravada::Tipo tipo) const {
  std::vector<OperacaoGravada> out;
  for (const auto& o : ops_)
    if (o.tipo == tipo) out.push_back(o);
  return out;
}

QStringList AlvoGravacao::textos() const {
  QStringList out;
  for (const auto& o : ops_)
    if (o.tipo == OperacaoGravada::Tipo::Texto) out.append(o.texto);
  return out;
}

int AlvoGravacao::contar(OperacaoGravada::Tipo tipo) const {
  int n = 0;
  for (const auto& o : ops_) n += o.tipo == tipo;
  return n;
}

}  // namespace impressao
