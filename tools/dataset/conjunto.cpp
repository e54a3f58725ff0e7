#include "tools/dataset/conjunto.h"

#include <QSet>

#include "common/grelharotinas.h"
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
    RegCorNivel r;
    r.CorFundo = n.fundo;
    r.CorTexto = n.texto;
    r.Altura = n.altura;
    r.Fonte = QStringLiteral("Verdana");
    r.Negrito = n.negrito;
    r.Italico = n.italico;
    r.Tamanho = n.tamanho;
    dados += kRegCorNivel.encode(r);
  }
  return {{QString::fromLatin1(kFicheiroCorGrid), dados}};
}

// ---- 2: the controls keep nothing in the program folder ----

QList<Ficheiro> ficheirosControlos(const Modelo&) { return {}; }

// ---- 3: listing colours and the header of the general listings ----

QByteArray desenhoCabecalho(const MolduraCabecalho& m, const std::vector<TextoCabecalho>& textos) {
  // One record buffer for the whole file, as the designer writes it: a field a kind
  // does not set keeps the previous record's value.
  RegItemCabecalho b;
  QByteArray out;

  b.Tipo = QStringLiteral("MED");
  b.Left = m.left;
  b.top = m.top;
  b.Height = m.altura;
  b.Width = m.largura;
  b.BorderStyle = -1;
  b.BorderColor = m.cor;
  b.ToolTipText = QString();
  out += kRegItemCabecalho.encode(b);

  int k = 0;
  for (const TextoCabecalho& t : textos) {
    b.Tipo = QStringLiteral("TEXTO");
    b.Nreg = k++;
    b.Alinhamento = m.alinhamento;
    b.Backcolor = kBranco;
    b.BackStile = -1;
    b.BorderStyle = 0;
    b.Texto = t.texto;
    b.FontName = QStringLiteral("Arial");
    b.FontSize = t.tamanho;
    b.FontBold = t.negrito ? -1 : 0;
    b.FontItalic = 0;
    b.FontUnderline = 0;
    b.ForeColor = t.negrito ? m.cor : kPreto;
    b.Height = t.altura;
    b.Width = m.larguraTextos;
    b.Left = m.leftTextos;
    b.top = t.top;
    b.Tag = QStringLiteral("0");
    b.Visible = -1;
    b.ToolTipText = QString();
    out += kRegItemCabecalho.encode(b);
  }
  return out;
}

QByteArray cabecalhoAssociacao() {
  const Associacao& a = associacaoDemo();
  return desenhoCabecalho({0, 0, 19, 2.4, kAzulEscuro, 2, 0.5, 18},
                          {{a.nome, 0.25, 0.8, 14, true},
                           {a.morada + QStringLiteral(" - ") + a.codigoPostal, 1.1, 0.5, 9, false},
                           {QStringLiteral("Contribuinte N.º ") + a.nif + QStringLiteral("  ·  ") + a.email, 1.6,
                            0.5, 9, false}});
}

QList<Ficheiro> ficheirosListagens(const Modelo&) {
  return {
      {QString::fromLatin1(kFicheiroCoresListagem), kRegCorListagem.encode(CoresListagemPredefinidas())},
      {QStringLiteral("poccab.inf"), cabecalhoAssociacao()},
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
  };
  return g;
}

Modelo modeloDe(const Opcoes& opcoes) { return construirModelo(opcoes.hoje, opcoes.movimentos); }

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
  if (!opcoes.hoje.isValid() || opcoes.movimentos < 0) {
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
