#include "accounts/listagemdiario.h"

#include <QCollator>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <string_view>
#include <unordered_map>

#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/locale.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"
#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/paginacao.h"
#include "printing/spool.h"

using impressao::EscreverElemento;
using impressao::EstiloElemento;
using impressao::EstiloListagem;

namespace contas {

namespace {

// The rows of a query as the grid's source: per row the place of its record, its running
// balance and its marks; everything else is read from the record when the row is made.
class ListagemDiario : public plat::FonteLinhas {
 public:
  ListagemDiario(ListaDiario lista, std::vector<QString> nomes, QStringList tipos)
      : lista_(std::move(lista)), nomes_(std::move(nomes)), tipos_(std::move(tipos)) {
    lista_.valores = {};  // the records give them again
  }
  size_t size() const { return lista_.registos.size(); }

  void linha(int row, plat::LinhaGrelha& l) const override {
    l.limpar();
    const size_t i = size_t(row) - 1;
    if (row < 1 || i >= size()) return;
    const char* p = lista_.diario ? lista_.diario->record(qint64(lista_.registos[i]) + 1) : nullptr;
    if (p) LinhaMovimento(l, p, MovimentoDoRegisto(p), lista_.saldos[i], nomes_, tipos_, lista_.modo);
  }

  quint32 corFundo(int row, int col) const override {
    const size_t i = size_t(row) - 1;
    return row >= 1 && i < lista_.marcas.size() ? CorDasMarcas(lista_.marcas[i], col) : 0;
  }

  bool ordenar(int c0, int c1, int modo, std::vector<int>& ordem) override;

  // The running balance of the present order, from the movements' amounts.
  void somar(plat::Grelha& g) {
    const char* registos = lista_.diario ? lista_.diario->records() : nullptr;
    plat::Currency soma;
    for (size_t i = 0; i < size(); ++i) {
      const int r = int(i) + 1;
      if (const char* p = registo(registos, i)) {
        const MovimentoListado l = MovimentoDoRegisto(p);
        soma += l.receita - l.despesa;
      }
      lista_.saldos[i] = soma;
      if (g.TextosProprios(r)) g.setTextMatrix(r, 9, TextoValor(soma));
    }
    g.FonteMudou();
  }

 private:
  // A key cell as the grid's generic sort reads it: empty, a number, or a text (by its
  // place among the texts of the column in the locale's order, case aside).
  struct Chave {
    double numero = 0;
    quint32 posicao = 0;
    qint8 tipo = 0;  // 0 empty, 1 number, 2 text
    bool operator<(const Chave& o) const {
      if (tipo != o.tipo) return tipo < o.tipo;
      return tipo == 1 ? numero < o.numero : tipo == 2 && posicao < o.posicao;
    }
    bool operator==(const Chave& o) const {
      return tipo == o.tipo && (tipo == 0 || (tipo == 1 ? numero == o.numero : posicao == o.posicao));
    }
  };
  // The record of row i: in place from `registos` (ListaDiario::diario->records()), else
  // read through the view; null when the file no longer holds it.
  const char* registo(const char* registos, size_t i) const {
    const qint64 n = qint64(lista_.registos[i]);
    return registos ? registos + n * kRegDiario.length() : lista_.diario ? lista_.diario->record(n + 1) : nullptr;
  }
  // The keys of column k of the rows `linhas` into chaves (indexed by row).
  void chaves(int k, const std::vector<int>& linhas, const char* registos, std::vector<Chave>& chaves) const;

  ListaDiario lista_;
  std::vector<QString> nomes_;
  QStringList tipos_;
};

void ListagemDiario::chaves(int k, const std::vector<int>& linhas, const char* registos,
                            std::vector<Chave>& out) const {
  constexpr int kOffReg = plat::offsetOf(kRegDiario, "NumRegisto"),
                kOffLigCaixa = plat::offsetOf(kRegDiario, "LigacaoCaixa"),
                kOffLigBanco = plat::offsetOf(kRegDiario, "LigacaoBanco"),
                kOffReceita = plat::offsetOf(kRegDiario, "Receita"), kOffDespesa = plat::offsetOf(kRegDiario, "Despesa");
  const bool validos = lista_.modo == ModoDiario::Validos;
  std::vector<QString> distintos;  // the texts of the column's keys
  QString t;
  auto lerDouble = [](const char* p) {
    double v;
    std::memcpy(&v, p, sizeof v);
    return v;
  };
  // A whole number below 1e15 is written as its digits, which read back as itself.
  auto inteiro = [](double v) { return std::abs(v) < 1e15 && v == std::floor(v); };
  // A cell is made from one field of its record (or from the row's balance): its key is
  // made once for each distinct value of those bytes.
  struct Campo {
    int offset, largura;
  };
#define CALV_CAMPO(nome) Campo{plat::offsetOf(kRegDiario, nome), plat::widthOf(kRegDiario, nome)}
  static constexpr Campo kCampos[15] = {
      CALV_CAMPO("NumRegisto"), CALV_CAMPO("Data"),          CALV_CAMPO("Codigo"),       CALV_CAMPO("CodInt"),
      CALV_CAMPO("Historico"),  CALV_CAMPO("TipoDocumento"), CALV_CAMPO("NumDocumento"), CALV_CAMPO("Receita"),
      CALV_CAMPO("Despesa"),    Campo{0, 0} /* the balance */, CALV_CAMPO("Data"),       CALV_CAMPO("LigacaoCaixa"),
      CALV_CAMPO("LigacaoBanco"), CALV_CAMPO("Receita"),     CALV_CAMPO("Despesa")};
#undef CALV_CAMPO
  auto campo = [&](const char* p, size_t i) -> std::string_view {
    if (k == 9) return std::string_view(reinterpret_cast<const char*>(&lista_.saldos[i]), sizeof(plat::Currency));
    if (k < 0 || k >= 15) return {};
    return std::string_view(p + kCampos[k].offset, size_t(kCampos[k].largura));
  };
  // The key of a number the cell writes as its digits, read straight from the record; false
  // for a cell that needs its text.
  auto numeroDe = [&](const char* p, Chave& c) {
    if (k == 0 || (validos && (k == 11 || k == 12))) {
      const double v = lerDouble(p + (k == 0 ? kOffReg : k == 11 ? kOffLigCaixa : kOffLigBanco));
      if (!inteiro(v)) return false;
      c = {v, 0, 1};
      return true;
    }
    if (validos && (k == 13 || k == 14)) {
      qint64 raw;
      std::memcpy(&raw, p + (k == 13 ? kOffReceita : kOffDespesa), sizeof raw);
      if (raw % 10000 != 0) return false;
      c = {double(raw / 10000), 0, 1};
      return true;
    }
    if (k == 10) {
      const MovimentoListado l = MovimentoDoRegisto(p);
      if (!l.dataValida) return false;
      c = {double(l.serial), 0, 1};
      return true;
    }
    return false;
  };
  // The key of the cell of row i from its text; a text's place is its index in distintos.
  auto textoDe = [&](const char* p, size_t i) -> Chave {
    t.truncate(0);
    JuntarCelulaMovimento(t, k, p, MovimentoDoRegisto(p), lista_.saldos[i], nomes_, tipos_, lista_.modo);
    bool ok = false;
    if (t.isEmpty()) return {};
    if (const double n = plat::parseNumber(t, &ok); ok) return {n, 0, 1};
    distintos.push_back(t);
    return {0, quint32(distintos.size() - 1), 2};
  };
  std::unordered_map<std::string_view, Chave> vistos;
  for (const int i : linhas) {
    Chave& c = out[size_t(i)];
    const char* p = registo(registos, size_t(i));
    if (!p) {
      c = {};
      continue;
    }
    if (numeroDe(p, c)) continue;
    const auto [it, novo] = vistos.try_emplace(campo(p, size_t(i)));
    if (novo) it->second = textoDe(p, size_t(i));
    c = it->second;
  }
  if (distintos.empty()) return;
  // The texts' places in the locale's order; texts it finds equal share one.
  QCollator collator(plat::locale());
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::vector<quint32> porOrdem(distintos.size());
  std::iota(porOrdem.begin(), porOrdem.end(), 0u);
  std::sort(porOrdem.begin(), porOrdem.end(),
            [&](quint32 a, quint32 b) { return collator.compare(distintos[a], distintos[b]) < 0; });
  std::vector<quint32> lugar(distintos.size());
  quint32 n = 0;
  for (size_t j = 0; j < porOrdem.size(); ++j) {
    if (j > 0 && collator.compare(distintos[porOrdem[j - 1]], distintos[porOrdem[j]]) != 0) ++n;
    lugar[porOrdem[j]] = n;
  }
  for (const int i : linhas)
    if (out[size_t(i)].tipo == 2) out[size_t(i)].posicao = lugar[out[size_t(i)].posicao];
}

bool ListagemDiario::ordenar(int c0, int c1, int modo, std::vector<int>& ordem) {
  if (modo != plat::flexSortGenericAscending && modo != plat::flexSortGenericDescending) return false;
  const size_t n = size();
  if (n > size_t(std::numeric_limits<int>::max())) return false;
  const bool desc = modo == plat::flexSortGenericDescending;
  // The records in place when the file still holds them all, else one at a time.
  const char* registos = lista_.diario ? lista_.diario->records() : nullptr;
  ordem.resize(n);
  std::iota(ordem.begin(), ordem.end(), 0);
  std::vector<Chave> chave(n);
  // Column by column: the rows sorted on the first key, then each run of equal keys on the
  // next, as the comparison of the keys left to right does (a stable sort throughout).
  std::vector<std::pair<size_t, size_t>> trechos{{0, n}}, seguintes;
  std::vector<int> linhas;
  for (int k = c0; k <= c1 && !trechos.empty(); ++k) {
    linhas.clear();
    for (const auto& [a, b] : trechos) linhas.insert(linhas.end(), ordem.begin() + qsizetype(a), ordem.begin() + qsizetype(b));
    chaves(k, linhas, registos, chave);
    seguintes.clear();
    for (const auto& [a, b] : trechos) {
      std::stable_sort(ordem.begin() + qsizetype(a), ordem.begin() + qsizetype(b), [&](int x, int y) {
        return desc ? chave[size_t(y)] < chave[size_t(x)] : chave[size_t(x)] < chave[size_t(y)];
      });
      for (size_t i = a; i < b;) {
        size_t j = i + 1;
        while (j < b && chave[size_t(ordem[j])] == chave[size_t(ordem[i])]) ++j;
        if (j - i > 1) seguintes.emplace_back(i, j);
        i = j;
      }
    }
    trechos.swap(seguintes);
  }
  // What each row keeps moves with it.
  auto mover = [&](auto& v) {
    if (v.size() != n) return;
    std::remove_reference_t<decltype(v)> novo;
    novo.reserve(n);
    for (const int i : ordem) novo.push_back(v[size_t(i)]);
    v = std::move(novo);
  };
  mover(lista_.registos);
  mover(lista_.saldos);
  mover(lista_.marcas);
  return true;
}

// The query's rows into the grid.
PreenchimentoDiario preencher(plat::Grelha& g, ListaDiario lista, std::vector<QString> nomes, const QStringList& tipos) {
  PreenchimentoDiario res;
  // A diary that could not be read whole lists nothing: a part would pass for the whole.
  // Nor does one cut short since it was read: its rows would show records it lost.
  QString razao = lista.erro;
  if (razao.isEmpty() && lista.diario) razao = lista.diario->errorString();
  if (razao.isEmpty() && lista.registosDiario > 0 &&
      QFileInfo(plat::resolvePath(QString::fromLatin1(kFicheiroDiario))).size() / kRegDiario.length() <
          lista.registosDiario)
    razao = QStringLiteral("O ficheiro não pode ser lido até ao fim.");
  if (!razao.isEmpty()) {
    res.erro = plat::readFailureText(QString::fromLatin1(kFicheiroDiario), razao);
    g.setRows(1);
    return res;
  }
  const size_t n = std::min(lista.registos.size(), size_t(std::numeric_limits<int>::max() - 1));
  res.linhas = n;
  res.totais = lista.totais;
  res.revelarLigacoes = lista.revelarLigacoes;
  // Rows of an earlier query keep neither texts nor colours.
  g.setRows(1);
  g.setRows(int(n) + 1);
  auto resultado = std::make_shared<ListagemDiario>(std::move(lista), std::move(nomes), tipos);
  res.resultado = resultado;
  g.setFonte(1, int(n), std::move(resultado));
  return res;
}

// The query rows the grid shows, when it shows every one of them.
ListagemDiario* listagemDe(plat::Grelha& g) {
  auto* l = dynamic_cast<ListagemDiario*>(g.Fonte());
  return l && g.PrimeiraDaFonte() == 1 && g.FimDaFonte() == g.Rows() && l->size() == size_t(g.Rows() - 1) ? l : nullptr;
}

}  // namespace

PreenchimentoDiario PreencherGrelhaDiario(plat::Grelha& g, const FiltroDiario& filtro, const QStringList& tipos) {
  return PreencherGrelhaDiario(g, LerListaDiario(filtro), tipos);
}

PreenchimentoDiario PreencherGrelhaDiario(plat::Grelha& g, ListaDiario lista, const QStringList& tipos) {
  return preencher(g, std::move(lista), NomesContas(), tipos);
}

PreenchimentoDiario PreencherGrelhaDiario(plat::Grelha& g, const DadosGrelhaDiario& d, const QStringList& tipos) {
  return preencher(g, ListaDeDados(d), d.nomes, tipos);
}

PreenchimentoDiario PreencherGrelhaDiario(plat::Grelha& g, std::shared_ptr<const DadosGrelhaDiario> dados,
                                          const QStringList& tipos) {
  return PreencherGrelhaDiario(g, *dados, tipos);
}

void SomaGrid(plat::Grelha& g) {
  if (g.Rows() < 2 || g.Cols() < 10) return;
  if (ListagemDiario* l = listagemDe(g)) return l->somar(g);
  plat::Currency soma;
  for (int r = 1; r < g.Rows(); ++r) {
    soma += plat::Currency::fromRaw(g.RowData(r));
    g.setTextMatrix(r, 9, TextoValor(soma));
  }
}

void OrdenarPorCabecalho(plat::Grelha& g, int coluna, ModoDiario modo) {
  if (coluna < 0 || coluna >= g.Cols()) return;
  int chave = coluna;
  if (coluna == 1) chave = 10;
  if (modo == ModoDiario::Validos && coluna == 7) chave = 13;
  if (modo == ModoDiario::Validos && coluna == 8) chave = 14;
  if (chave >= g.Cols()) return;
  if (g.Rows() > 2) {
    g.setRow(1);
    g.setCol(chave);
    g.setColSel(g.Cols() - 1);
    g.setSort(plat::flexSortGenericAscending);
  }
  SomaGrid(g);
}

// --- print ------------------------------------------------------------------------------

namespace {

// `fonte` is the result; `dono`, when given, keeps it for as long as the print may run.
void linhasDe(DadosImpressaoDiario& dados, const plat::Grelha& grelha, const plat::FonteLinhas* fonte,
              std::shared_ptr<const plat::FonteLinhas> dono) {
  dados.linhas.clear();
  dados.numeroLinhas = size_t(std::max(0, grelha.Rows() - 1));
  dados.linha = [&grelha, fonte, dono = std::move(dono)](size_t i, plat::LinhaGrelha& l) {
    const int r = i < size_t(std::numeric_limits<int>::max()) ? int(i) + 1 : -1;
    // The row is the result's while the grid still takes it from there and holds no texts
    // of its own for it; the result keeps its rows in the grid's order through each sort.
    if (fonte && grelha.Fonte() == fonte && r >= grelha.PrimeiraDaFonte() && r < grelha.FimDaFonte() &&
        r < grelha.Rows() && !grelha.TextosProprios(r))
      return fonte->linha(r, l);
    l.limpar();
    for (int k = 0; k < 10; ++k) l.celula(QStringView(grelha.TextMatrix(r, k)));
  };
}

}  // namespace

void LinhasDaGrelha(DadosImpressaoDiario& dados, const plat::Grelha& grelha,
                    std::shared_ptr<const plat::FonteLinhas> resultado) {
  const plat::FonteLinhas* fonte = resultado.get();
  linhasDe(dados, grelha, fonte, std::move(resultado));
}

void LinhasDaGrelha(DadosImpressaoDiario& dados, const plat::Grelha& grelha) {
  linhasDe(dados, grelha, grelha.Fonte(), nullptr);
}

QString TituloDiario(ModoDiario modo, const QString& desde, const QString& ate) {
  const bool dia = desde == ate;
  if (modo == ModoDiario::Validos)
    return dia ? QStringLiteral("Diário de Receitas e Despesas") : QStringLiteral("Listagem de Receitas e Despesas");
  return dia ? QStringLiteral("Registos Anulados") : QStringLiteral("Listagem de Registos Anulados");
}

QString LinhaPeriodoDiario(const QString& desde, const QString& ate) {
  if (desde == ate) return QStringLiteral("Do dia ") + ate;
  return QStringLiteral("Desde ") + desde + QStringLiteral(" até ") + ate;
}

impressao::ResultadoListagem ImprimirDiario(const DadosImpressaoDiario& dados, const impressao::ProgressoListagemFn& progresso) {
  impressao::ResultadoListagem res;
  try {
    const impressao::RegCorListagem cores = impressao::LerCoresListagem();
    res.spool = impressao::SpoolListagem::novo();
    const QString spool = res.spool;
    const bool validos = dados.modo == ModoDiario::Validos;
    const size_t linhas = dados.linha ? dados.numeroLinhas : dados.linhas.size();
    const int n = int(std::min<size_t>(linhas, 32767 * 34));
    const qint16 paginas = qint16(std::min<qint64>((qint64(n) + 33) / 34, 32767));
    qint16 de = 1, ate = 1;
    impressao::IntervaloPaginas(dados.paginaDe, dados.paginaAte, paginas, de, ate);
    const QString titulo = TituloDiario(dados.modo, dados.desde, dados.ate);
    const QString periodo = LinhaPeriodoDiario(dados.desde, dados.ate);

    const EstiloElemento eTitulo = EstiloListagem(cores.CorTextoTitulo, 0xFFFFFF, 0x0FFFFF, 14, true, false);
    const EstiloElemento ePeriodo = EstiloListagem(cores.CorTextoTitulo, 0xFFFFFF, 0xFFFFFF, 10, false, false);
    const EstiloElemento eColunas =
        EstiloListagem(cores.CorTextoColunas, cores.CorFundoColunas, validos ? cores.CorBordaColunas : cores.CorBordaDados,
               10, true, true, validos ? cores.ComandoColunas : QString());
    const EstiloElemento eCelula = EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8, false, true);
    EstiloElemento eHistorico = eCelula;
    eHistorico.borda = 0;
    EstiloElemento eQuadro = eCelula;
    eQuadro.tamanho = 7;
    const EstiloElemento eRodape = EstiloListagem(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 10, false, false);

    // The document column holds the longest kind of the standard list ("Transferência Bancária"),
    // the history and document number columns give the room.
    constexpr double kDocumento = 9.8, kNumeroDoc = 12.6;
    static const std::vector<impressao::ColunaListagem> kColunas41{
        {QStringLiteral("NºReg"), 0, 1.4, 2},      {QStringLiteral("Data"), 1.4, 3.1, 2},
        {QStringLiteral("NºConta"), 3.1, 4.5, 2},  {QStringLiteral("Histórico"), 4.5, kDocumento, 2},
        {QStringLiteral("Documento"), kDocumento, kNumeroDoc, 2},  {QStringLiteral("NºDoc."), kNumeroDoc, 14, 2},
        {QStringLiteral("Receita"), 14, 16, 2},    {QStringLiteral("Despesa"), 16, 18, 2},
        {QStringLiteral("Soma"), 18, 20, 2}};
    static const std::vector<impressao::ColunaListagem> kColunas62{
        {QStringLiteral("Data"), 0, 2, 2},         {QStringLiteral("NºConta"), 2, 4, 2},
        {QStringLiteral("Histórico"), 4, kDocumento, 2}, {QStringLiteral("Documento"), kDocumento, kNumeroDoc, 2},
        {QStringLiteral("NºDoc."), kNumeroDoc, 14, 2},     {QStringLiteral("Receita"), 14, 16, 2},
        {QStringLiteral("Despesa"), 16, 18, 2},    {QStringLiteral("Soma"), 18, 20, 2}};

    impressao::DesenhoListagem d;
    d.cabeca = [&](const impressao::BlocoPagina& b) {
      impressao::ImprimirCabecalho(QString::fromLatin1(impressao::kCabecalhoListagens), spool, b.pagina);
      EscreverElemento(spool, b.pagina, titulo, 2, 0, 20, 4.0, 5.0, eTitulo);
      EscreverElemento(spool, b.pagina, periodo, 1, 15, 20, 4.5, 5.0, ePeriodo);
      impressao::EscreverTitulosColunas(spool, b.pagina, validos ? kColunas41 : kColunas62, 5.0, 5.5, eColunas);
    };
    plat::LinhaGrelha feita;
    d.linha = [&](const impressao::LugarLinha& l) {
      if (dados.linha) dados.linha(size_t(l.indice), feita);
      const QStringList* c = dados.linha ? nullptr : &dados.linhas[size_t(l.indice)];
      auto col = [&](int i) {
        if (!c) return feita.celula(i).toString();
        return i < c->size() ? (*c)[i] : QString();
      };
      const double t = l.y1, b = l.y2;
      auto cel = [&](const QString& texto, float al, double x1, double x2, double y1, double y2,
                     const EstiloElemento& e) { EscreverElemento(spool, l.pagina, texto, al, x1, x2, y1, y2, e); };
      if (validos) {
        cel(col(0), 2, 0, 1.4, t, b, eCelula);
        cel(col(1), 2, 1.4, 3.1, t, b, eCelula);
        cel(col(2), 2, 3.1, 4.5, t, b, eCelula);
      } else {
        cel(col(1), 2, 0, 2, t, b, eCelula);
        cel(col(2), 2, 2, 4, t, b, eCelula);
      }
      const double h1 = validos ? 4.5 : 4, h2 = kDocumento;
      // The history cell holds two lines over its frame: the account's name, small, at
      // the top and the movement's history at the bottom.
      cel(QString(), 0, h1, h2, t, b, eQuadro);
      EstiloElemento eNome = eHistorico;
      eNome.tamanho = 7;
      cel(col(3), 0, h1, h2, t, t + 0.4, eNome);
      cel(col(4), 0, h1, h2, t + 0.3, b, eHistorico);
      cel(col(5), 0, kDocumento, kNumeroDoc, t, b, eCelula);
      cel(col(6), 0, kNumeroDoc, 14, t, b, eCelula);
      cel(col(7), 1, 14, 16, t, b, eCelula);
      cel(col(8), 1, 16, 18, t, b, eCelula);
      cel(col(9), 1, 18, 20, t, b, eCelula);
    };
    d.rodape = [&](const impressao::FimPagina& f) {
      EscreverElemento(spool, f.pagina, impressao::TextoPaginaDe(f.pagina, paginas), 1, 1, 20, f.y + 0.4, f.y + 1.0, eRodape);
    };
    impressao::RegraPaginacao regra;
    regra.inicioLinhas = 5.6;
    regra.linhasPorBloco = 34;
    regra.primeiraPaginaEscrita = de;
    regra.ultimaPaginaEscrita = ate;
    int feitas = 0;
    impressao::DesenhoListagem comProgresso = d;
    comProgresso.linha = [&](const impressao::LugarLinha& l) {
      d.linha(l);
      if (progresso) progresso(++feitas, n);
    };
    impressao::EscreverPaginas(regra, n, [](int) { return 0.6; }, comProgresso);
    impressao::ConcluirSpoolEscrita();
    res.paginas = paginas;
    for (int p = de; p <= ate; ++p) res.listaPaginas << QString::number(p);
    res.ok = true;
  } catch (const std::exception& e) {
    res.erro = res.spool.falhou(e);
  }
  return res;
}

}  // namespace contas
