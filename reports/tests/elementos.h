#pragma once
// Checks on the elements a listing leaves in the spool.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

#include "printing/alvoimagem.h"
#include "printing/renderizador.h"
#include "printing/spool.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/alvomedido.h"
#include "printing/testsupport/mesmaimpressao.h"

namespace elementostestes {

// The element's box, to the twip fraction.
inline void caixaElemento(const impressao::RegElementoImpressao& e, double x1, double x2, double y1, double y2) {
  EXPECT_NEAR(e.X1, x1, 1e-9) << e.Texto.toStdString();
  EXPECT_NEAR(e.X2, x2, 1e-9) << e.Texto.toStdString();
  EXPECT_NEAR(e.Y1, y1, 1e-9) << e.Texto.toStdString();
  EXPECT_NEAR(e.Y2, y2, 1e-9) << e.Texto.toStdString();
}

// `quantos` elements from the first one reading `texto` on; none when there are fewer.
inline std::vector<impressao::RegElementoImpressao> aPartirDe(const std::vector<impressao::RegElementoImpressao>& els,
                                                   const QString& texto, int quantos) {
  auto it = std::find_if(els.begin(), els.end(), [&](const auto& e) { return e.Texto == texto; });
  if (it == els.end() || els.end() - it < quantos) return {};
  return {it, it + quantos};
}

// The first page's elements from the one reading `titulo` on (the header before it).
inline std::vector<impressao::RegElementoImpressao> doTitulo(const QString& spool, const QString& titulo) {
  const std::vector<impressao::RegElementoImpressao> els = impressao::IndiceSpool::ler(spool).elementosDaPagina(1);
  auto it = std::find_if(els.begin(), els.end(), [&](const impressao::RegElementoImpressao& e) { return e.Texto == titulo; });
  return {it, els.end()};
}

// "text|align|x1|x2|y1|y2|text/fill/border|size bold|transparent border|command".
inline QString descricao(const impressao::RegElementoImpressao& e) {
  const auto n = [](double v) { return QString::number(v, 'g', 10); };
  return QStringLiteral("%1|%2|%3|%4|%5|%6|%7/%8/%9|%10%11|%12 %13|%14")
      .arg(e.Texto.trimmed())
      .arg(n(e.Alinhamento))
      .arg(n(e.X1))
      .arg(n(e.X2))
      .arg(n(e.Y1))
      .arg(n(e.Y2))
      .arg(n(e.CorTexto))
      .arg(n(e.CorFundo))
      .arg(n(e.CorBorda))
      .arg(e.Tamanho)
      .arg(e.Negrito ? QStringLiteral("b") : QString())
      .arg(e.FundoTransparente)
      .arg(e.Borda)
      .arg(e.Comando.trimmed());
}

// Two listings the test wrote, both written, print alike element for element, more than
// `minimo` of them; their spools go.
template <class Resultado>
inline void ListagensIguais(const Resultado& a, const Resultado& b, size_t minimo) {
  ASSERT_TRUE(a.ok && b.ok);
  const std::vector<QByteArray> impressa = calvtest::ElementosDoSpoolEscrito(a.spool),
                                esperada = calvtest::ElementosDoSpoolEscrito(b.spool);
  ASSERT_GT(impressa.size(), minimo);
  EXPECT_TRUE(calvtest::MesmaImpressao(impressa, esperada));
}

// The descriptions of elements de..ate-1 (as many as there are).
inline QStringList descricoes(const std::vector<impressao::RegElementoImpressao>& els, size_t de, size_t ate) {
  QStringList out;
  for (size_t i = de; i < std::min(ate, els.size()); ++i) out << descricao(els[i]);
  return out;
}

// Page 1 drawn at 150 dpi on A4 (kept as `nome` under `dir` when it is set): every text
// below the header is drawn inside its element's box at 5 points or more; `vistos` counts
// the texts checked.
inline void TextosNaCaixa(const impressao::IndiceSpool& ix, const QString& dir, const char* nome, int& vistos) {
  QImage pagina = impressao::AlvoImagem::novaPagina(QSizeF(21, 29.7), 150);
  calvtest::AlvoMedido alvo(pagina);
  impressao::DesenharPaginas(alvo, ix, 1, 1, 0);
  if (!dir.isEmpty()) pagina.save(QDir(dir).filePath(QString::fromLatin1(nome)));
  for (const impressao::RegElementoImpressao& e : ix.elementosDaPagina(1)) {
    const QString tx = e.Texto.trimmed();
    if (e.Y1 < 4 || tx.isEmpty()) continue;
    auto it = std::find_if(alvo.textos.begin(), alvo.textos.end(),
                           [&](const auto& a) { return a.texto == tx && a.x >= e.X1 - 1e-9 && a.x < e.X2; });
    ASSERT_NE(it, alvo.textos.end()) << tx.toStdString();
    EXPECT_LE(it->x + it->largura, e.X2 + 1e-9) << tx.toStdString();
    EXPECT_GE(it->fonte.tamanho, 5) << tx.toStdString();
    ++vistos;
  }
}

}  // namespace elementostestes
