#include "tools/dataset/conjunto.h"
#include "tools/dataset/metaficheiros.h"

#include <QBuffer>
#include <QImage>
#include <QSet>

#include <cmath>

#include "common/grelharotinas.h"
#include "designers/ficheirodesenho.h"
#include "platform/counters.h"
#include "platform/zip.h"
#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"

namespace dataset {

namespace {

// 0x00BBGGRR colour values, as the files store them.
constexpr double kBranco = 0x00FFFFFF;
constexpr double kAzulEscuro = 0x00800000;
constexpr double kPreto = 0x00000000;

}  // namespace

const Associacao& associacaoDemo() {
  static const Associacao a{
      QStringLiteral("Clube Recreativo e Desportivo da Ribeira"),
      QStringLiteral("Rua do Moinho Velho, 12"),
      QStringLiteral("2400-215 Ribeira de Baixo"),
      QStringLiteral("501234560"),
      QStringLiteral("geral@crd-ribeira.example"),
  };
  return a;
}

// ---- 1: level styles of the chart of accounts ----

QList<Ficheiro> ficheirosUtilitarios(const Modelo&) {
  // Level n is the style of codes of n characters: the classes strong, the detail plain.
  struct Nivel {
    quint32 fundo, texto;
    double altura;
    qint16 negrito, italico, tamanho;
  };
  const Nivel niveis[] = {
      {0x00804000, 0x00FFFFFF, 5, -1, 0, 9},  // 1: white on dark blue, taller row
      {0x00F0D9C4, 0x00800000, 0, -1, 0, 8},  // 2: navy on light blue
      {0x00E7F0F4, 0x00400000, 0, -1, 0, 8},  // 3: bold on cream
      {0x00FFFFFF, 0x00000000, 0, 0, 0, 8},   // 4: plain
      {0x00FFFFFF, 0x00404040, 0, 0, 0, 8},   // 5: dark grey
      {0x00FFFFFF, 0x00606060, 0, 0, -1, 8},  // 6: grey italic
  };
  QByteArray dados;
  for (const Nivel& n : niveis) {
    comum::RegCorNivel r;
    r.CorFundo = n.fundo;
    r.CorTexto = n.texto;
    r.Altura = n.altura;
    r.Fonte = QStringLiteral("Verdana");
    r.Negrito = n.negrito;
    r.Italico = n.italico;
    r.Tamanho = n.tamanho;
    dados += comum::kRegCorNivel.encode(r);
  }
  return {{QString::fromLatin1(comum::kFicheiroCorGrid), dados}};
}

// ---- 2: the controls keep nothing in the program folder ----

QList<Ficheiro> ficheirosControlos(const Modelo&) { return {}; }

// ---- 3: listing colours and the header of the general listings ----

QByteArray desenhoCabecalho(const MolduraCabecalho& m, const std::vector<TextoCabecalho>& textos) {
  // As the designer saves it: the frame at the page's corner, the logo behind the texts,
  // each element's place and size in the single precision its design surface holds them.
  // Through a volatile: GCC 12's vectoriser drops such a round trip done on two neighbours.
  const auto cm = [](double v) {
    volatile float f = float(v);
    return double(f);
  };
  std::vector<impressao::RegItemCabecalho> regs;
  impressao::RegItemCabecalho med;
  med.Tipo = QStringLiteral("MED");
  med.Height = m.altura;
  med.Width = m.largura;
  med.BorderStyle = -1;
  med.BorderColor = m.cor;
  regs.push_back(med);

  impressao::RegItemCabecalho logo;
  logo.Tipo = QStringLiteral("FOTO");
  logo.Left = cm(m.logo.left());
  logo.top = cm(m.logo.top());
  logo.Width = cm(m.logo.width());
  logo.Height = cm(m.logo.height());
  logo.Tag = QStringLiteral("F1");
  logo.Visible = -1;
  logo.ToolTipText = QString::fromLatin1(m.ficheiroLogo);
  regs.push_back(logo);

  int k = 0;
  for (const TextoCabecalho& t : textos) {
    impressao::RegItemCabecalho b;
    b.Tipo = QStringLiteral("TEXTO");
    b.Nreg = k++;
    b.Alinhamento = m.alinhamento;
    b.Backcolor = kBranco;
    b.BackStile = -1;
    b.Texto = t.texto;
    b.FontName = QStringLiteral("Arial");
    b.FontSize = t.tamanho;
    b.FontBold = t.negrito ? -1 : 0;
    b.ForeColor = t.negrito ? m.cor : kPreto;
    b.Height = cm(t.altura);
    b.Width = cm(t.largura >= 0 ? t.largura : m.larguraTextos);
    b.Left = cm(t.left >= 0 ? t.left : m.leftTextos);
    b.top = cm(t.top);
    b.Tag = QStringLiteral("0");
    b.Visible = -1;
    regs.push_back(b);
  }
  return desenho::BytesDesenhoCabecalho(regs);
}

QByteArray logotipoDemo() {
  // A round badge: a navy ring, and inside it the river, light waves on navy, under a gold sun.
  constexpr int n = 96;
  QImage img(n, n, QImage::Format_RGB32);
  img.setDotsPerMeterX(3780);
  img.setDotsPerMeterY(3780);
  const QRgb branco = qRgb(255, 255, 255), azul = qRgb(0x00, 0x00, 0x80), claro = qRgb(0x9C, 0xC4, 0xE8),
             ouro = qRgb(0xE8, 0xB0, 0x20);
  const double c = (n - 1) / 2.0;
  for (int y = 0; y < n; ++y) {
    QRgb* linha = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < n; ++x) {
      const double d = std::hypot(x - c, y - c);
      QRgb cor = branco;
      if (d <= 47 && d > 42) cor = azul;
      else if (d <= 39) {
        const double onda = 58 + 4 * std::sin(x / 6.0);
        const bool agua = y > onda - 12 && (int(y - onda + 100) % 9) < 4;
        if (agua) cor = claro;
        else if (std::hypot(x - c, y - 38.0) <= 13) cor = ouro;
        else cor = azul;
      }
      linha[x] = cor;
    }
  }
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "BMP");
  return bytes;
}

QByteArray cabecalhoAssociacao(const char* logotipo) {
  const Associacao& a = associacaoDemo();
  return desenhoCabecalho({19, 2.4, kAzulEscuro, 2, 2.6, 16.1, QRectF(0.3, 0.2, 2.0, 2.0), logotipo},
                          {{a.nome, 0.25, 0.8, 14, true},
                           {a.morada + QStringLiteral(" - ") + a.codigoPostal, 1.1, 0.5, 9, false},
                           {QStringLiteral("Contribuinte N.º ") + a.nif + QStringLiteral("  ·  ") + a.email, 1.6,
                            0.5, 9, false}});
}

QList<Ficheiro> ficheirosListagens(const Modelo&) {
  return {
      {QString::fromLatin1(impressao::kFicheiroCoresListagem), impressao::kRegCorListagem.encode(impressao::CoresListagemPredefinidas())},
      {QStringLiteral("poccab.inf"), cabecalhoAssociacao()},
      {QString::fromLatin1(kLogotipoDemo), logotipoDemo()},
      {QString::fromLatin1(kLogotipoEmfDemo), emfLogotipo()},
  };
}

// ---- 4: start-up and window look ----

QList<Ficheiro> ficheirosArranque(const Modelo&) {
  // Record 7 holds the effects switch: 1 keeps shadows and backdrops on.
  QByteArray efeitos(6 * plat::kCounterRecordLength, '\0');
  efeitos += plat::RegContadorVariant::encode(1);
  return {
      {QStringLiteral("pos2996.db_"), efeitos},
      // The installation marker: with it the first-run installation does not run again.
      {QStringLiteral("pochis.db_"), QByteArray()},
  };
}

// ---- the registry ----

const std::vector<Gerador>& geradores() {
  static const std::vector<Gerador> g = {
      {1, "utilitários: estilos dos níveis", &ficheirosUtilitarios},
      {2, "controlos", &ficheirosControlos},
      {3, "listagens: cores e cabeçalho", &ficheirosListagens},
      {4, "arranque: efeitos e marcador", &ficheirosArranque},
      {5, "plano de contas", &ficheirosPlanoContas},
      {6, "diário de movimentos", &ficheirosDiario},
      {7, "caixa: movimentos e totais", &ficheirosCaixa},
      {8, "contas bancárias, cheques e beneficiários", &ficheirosContasBancarias},
      {8, "níveis de acesso", &ficheirosNiveisAcesso},
      {9, "movimentos bancários", &ficheirosMovBancarios},
      {10, "terceiros: entidades, registos e designações", &ficheirosEntidades},
      {11, "documentos emitidos: cabeçalhos, linhas, taxas e impressão", &ficheirosDocumentos},
      {13, "imobilizado: locais e imóveis", &ficheirosImoveis},
      {18, "sócios: pasta do produto de sócios", &ficheirosSocios},
      {21, "etiquetas: entidades, envelopes, folhas e imobilizado", &ficheirosEtiquetas},
      {24, "cópias de segurança: a primeira cópia em pasta", &ficheirosCopias},
  };
  return g;
}

Modelo modeloDe(const Opcoes& opcoes) {
  return construirModelo(opcoes.hoje, opcoes.movimentos, kSementeDemo, opcoes.contas);
}

QList<Ficheiro> gerarConjunto(const Opcoes& opcoes, QString* erro) { return gerarConjunto(modeloDe(opcoes), erro); }

QList<Ficheiro> gerarConjunto(const Modelo& modelo, QString* erro) {
  QList<Ficheiro> todos;
  QSet<QString> nomes;
  for (const Gerador& g : geradores()) {
    for (Ficheiro& f : g.gerar(modelo)) {
      // The program folder ignores case, so two spellings would be one file.
      if (nomes.contains(f.nome.toLower())) {
        if (erro) *erro = QStringLiteral("ficheiro repetido: %1").arg(f.nome);
        return {};
      }
      nomes.insert(f.nome.toLower());
      todos << std::move(f);
    }
  }
  if (erro) erro->clear();
  return todos;
}

bool escreverArquivo(const QString& caminho, const Opcoes& opcoes, QString* erro) {
  if (!opcoes.hoje.isValid() || opcoes.movimentos < 0 || opcoes.contas < 0 || opcoes.contas > kMaximoContasPlano) {
    if (erro) *erro = QStringLiteral("opções inválidas");
    return false;
  }
  QString e;
  const QList<Ficheiro> ficheiros = gerarConjunto(opcoes, &e);
  if (!e.isEmpty()) {
    if (erro) *erro = e;
    return false;
  }
  QList<plat::ZipEntryData> entradas;
  for (const Ficheiro& f : ficheiros) entradas.append({f.nome, f.dados, plat::ZipEntryData::Kind::File});
  return plat::writeZip(caminho, entradas, erro);
}

}  // namespace dataset
