#pragma once
// A drawing target that records what is drawn on it, for tests of the renderer and of
// the listings. Text metrics are simple and exact: a character is 0.02 cm wide per
// point of font size (times the font's stretch), a line 0.035 cm high per point.
#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

#include "printing/alvo.h"

namespace impressao {

struct OperacaoGravada {
  enum class Tipo { Texto, Preencher, Contorno, Linha, Imagem, Inundar, NovaPagina, FimDocumento };
  Tipo tipo = Tipo::Texto;
  QRectF cm;                // box, picture rectangle; a line from topLeft to bottomRight
  QPointF ponto;            // text position
  QString texto;            // text printed; picture origin
  quint32 cor = 0;          // text, fill, border, line, flood colour
  quint32 limite = 0;       // flood boundary
  QPoint px;                // flood point
  ModoRaster modo = ModoRaster::Copiar;
  EstiloLinha estilo = EstiloLinha::Solido;
  int largura = 0;          // line width, px
  OperacaoImagem opImagem = OperacaoImagem::Copiar;
  FonteAlvo fonte;          // font in force when the operation was drawn
};

class AlvoGravacao : public AlvoDesenho {
 public:
  explicit AlvoGravacao(bool impressora = false, double larguraImprimivelCm = 19.0)
      : impressora_(impressora), largura_(larguraImprimivelCm) {}

  static constexpr double kLarguraPorPonto = 0.02;
  static constexpr double kAlturaPorPonto = 0.035;

  bool eImpressora() const override { return impressora_; }
  double larguraImprimivelCm() const override { return largura_; }
  double pixeisPorCm() const override { return 96.0 / 2.54; }  // the screen
  void definirFonte(const FonteAlvo& fonte) override { fonte_ = fonte; }
  FonteAlvo fonte() const override { return fonte_; }
  double larguraTexto(const QString& texto) override;
  double alturaTexto(const QString& texto) override;
  void escreverTexto(double x, double y, const QString& texto, quint32 cor) override;
  void preencher(const QRectF& cm, quint32 cor, ModoRaster modo) override;
  void contorno(const QRectF& cm, quint32 cor, ModoRaster modo) override;
  void linha(QPointF de, QPointF ate, quint32 cor, int larguraPx, EstiloLinha estilo,
             ModoRaster modo) override;
  void imagem(const QRectF& cm, const QImage& imagem, OperacaoImagem op,
              const QString& origem) override;
  void inundar(QPoint px, quint32 cor, quint32 limite) override;
  void novaPagina() override;
  void fimDocumento() override;

  const std::vector<OperacaoGravada>& operacoes() const { return ops_; }
  std::vector<OperacaoGravada> doTipo(OperacaoGravada::Tipo tipo) const;
  QStringList textos() const;  // texts printed, in order
  int contar(OperacaoGravada::Tipo tipo) const;
  void limpar() { ops_.clear(); }

 private:
  OperacaoGravada nova(OperacaoGravada::Tipo tipo);

  bool impressora_;
  double largura_;
  FonteAlvo fonte_{QStringLiteral("Arial"), 10};
  std::vector<OperacaoGravada> ops_;
};

}  // namespace impressao
