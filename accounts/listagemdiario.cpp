#include "accounts/listagemdiario.h"

#include <QFileInfo>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <optional>
#include <string_view>

#include "accounts/ficheiros/contas.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/linhassobpedido.h"
#include "platform/locale.h"
#include "platform/ordenacaolinhas.h"
#include "platform/programfolder.h"
#include "platform/recordbytes.h"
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
    // The records give them again. (A braced empty list would only empty them and keep
    // their room.)
    plat::VetorGrande<qint64>().swap(lista_.valores);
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

  // The register number (NumRegisto, what column 0 shows) of grid row `row` from its
  // record; empty for a row outside the rows or a record the file no longer holds.
  std::optional<double> numeroRegisto(int row) const {
    const size_t i = size_t(row) - 1;
    if (row < 1 || i >= size() || !lista_.diario) return std::nullopt;
    const char* p = lista_.diario->record(qint64(lista_.registos[i]) + 1);
    if (!p) return std::nullopt;
    return plat::campoLE<double>(p + plat::offsetOf(kRegDiario, "NumRegisto"));
  }

  // The running balance of the present order, from the movements' amounts.
  void somar(plat::Grelha& g) {
    const char* registos = lista_.diario ? lista_.diario->records() : nullptr;
    plat::Currency soma;
    for (size_t i = 0; i < size(); ++i) {
      const int r = int(i) + 1;
      // After a sort the records come in no order: each is asked for ahead.
      if (i + 16 < size()) antecipar(registos, i + 16);
      // The amounts alone: the date the whole movement would read is not needed.
      if (const char* p = registo(registos, i))
        soma += plat::Currency::fromRaw(plat::campoLE<qint64>(p + plat::offsetOf(kRegDiario, "Receita"))) -
                plat::Currency::fromRaw(plat::campoLE<qint64>(p + plat::offsetOf(kRegDiario, "Despesa")));
      lista_.saldos[i] = soma;
      if (g.TextosProprios(r)) g.setTextMatrix(r, 9, TextoValor(soma));
    }
    g.FonteMudou();
  }

 private:
  // The record of row i: in place from `registos` (ListaDiario::diario->records()), else
  // read through the view; null when the file no longer holds it.
  const char* registo(const char* registos, size_t i) const {
    const qint64 n = qint64(lista_.registos[i]);
    return registos ? registos + n * kRegDiario.length() : lista_.diario ? lista_.diario->record(n + 1) : nullptr;
  }
  // Asks the processor for the record of row i, whose key is read soon.
  void antecipar(const char* registos, size_t i) const {
    if (registos) __builtin_prefetch(registos + qint64(lista_.registos[i]) * kRegDiario.length());
  }
  // The rows still tied on the columns before split on the cells of column k.
  void ordenarColuna(plat::OrdenacaoColunas& o, int k, const char* registos) const;
  // The same on a column whose cell is a number made from one field of the record (or
  // from the balance), straight from its value; false for a cell it cannot read so.
  bool ordenarNumeros(plat::OrdenacaoColunas& o, int k, const char* registos) const;

  ListaDiario lista_;
  std::vector<QString> nomes_;
  QStringList tipos_;
};

// The number cell k of a record shows, as parseNumber reads the cell back: empty for a
// cell that is no number written plainly (the texts of Format), which the caller reads as
// texts.
std::optional<double> numeroDaCelula(int k, const char* p, plat::Currency saldo, bool validos) {
  auto simples = [](double v) -> std::optional<double> {
    // Below 1e15 a whole number is written as its digits, which read back as itself.
    if (std::abs(v) < 1e15 && v == std::floor(v)) return v;
    return std::nullopt;
  };
  auto moeda = [](qint64 raw) -> std::optional<double> {
    if (raw % 10000 != 0) return std::nullopt;
    return double(raw / 10000);
  };
  // "###,##0.00": the cents, half away from zero, read back as the double nearest them.
  auto centimos = [](qint64 raw) -> std::optional<double> {
    if (plat::decimalSeparator() == plat::groupSeparator()) return std::nullopt;
    const quint64 a = raw < 0 ? quint64(-(raw + 1)) + 1 : quint64(raw);
    const quint64 c = (a + 50) / 100;
    if (c >= (quint64(1) << 53)) return std::nullopt;
    const double v = double(c) / 100.0;
    return raw < 0 && c ? -v : v;
  };
  switch (k) {
    case 0: return simples(plat::campoLE<double>(p + plat::offsetOf(kRegDiario, "NumRegisto")));
    case 7: return centimos(plat::campoLE<qint64>(p + plat::offsetOf(kRegDiario, "Receita")));
    case 8: return centimos(plat::campoLE<qint64>(p + plat::offsetOf(kRegDiario, "Despesa")));
    case 9: return centimos(saldo.raw);
    case 10: {
      const MovimentoListado l = MovimentoDoRegisto(p);
      if (!l.dataValida) return std::nullopt;
      return double(l.serial);
    }
    default: break;
  }
  if (!validos) return std::nullopt;
  switch (k) {
    case 11: return simples(plat::campoLE<double>(p + plat::offsetOf(kRegDiario, "LigacaoCaixa")));
    case 12: return simples(plat::campoLE<double>(p + plat::offsetOf(kRegDiario, "LigacaoBanco")));
    case 13: return moeda(plat::campoLE<qint64>(p + plat::offsetOf(kRegDiario, "Receita")));
    case 14: return moeda(plat::campoLE<qint64>(p + plat::offsetOf(kRegDiario, "Despesa")));
    default: return std::nullopt;
  }
}

bool ListagemDiario::ordenarNumeros(plat::OrdenacaoColunas& o, int k, const char* registos) const {
  const bool validos = lista_.modo == ModoDiario::Validos;
  // First as hundredths in 32 bits, which hold most columns' numbers: a whole number or an
  // amount in cents is the double nearest its hundredths, one to one below 2^39.
  bool lidos = true, centesimos = true;
  auto antes = [&](quint32 i) { antecipar(registos, i); };
  o.chaves([&](quint32 i) -> quint32 {
    const char* p = registo(registos, i);
    if (!p || !lidos) return 0;  // an empty cell first
    const std::optional<double> v = numeroDaCelula(k, p, lista_.saldos[i], validos);
    if (!v) {
      lidos = false;
      return 0;
    }
    const double c = std::round(*v * 100);
    if (!(std::abs(c) < 2147483647.0) || c / 100.0 != *v) {
      centesimos = false;
      return 0;
    }
    return quint32(qint64(c) + 2147483648LL);
  }, antes);
  if (!lidos) return false;
  if (centesimos) return o.separar(), true;
  // Else on the 64 bits of the number's key, in two halves.
  for (const int metade : {1, 0}) {
    o.chaves([&](quint32 i) -> quint32 {
      const char* p = registo(registos, i);
      const quint64 c = p ? plat::chaveNumero(*numeroDaCelula(k, p, lista_.saldos[i], validos)) : 0;
      return quint32(metade ? c >> 32 : c);
    }, antes);
    o.separar();
  }
  return true;
}

void ListagemDiario::ordenarColuna(plat::OrdenacaoColunas& o, int k, const char* registos) const {
  const bool validos = lista_.modo == ModoDiario::Validos;
  // A column the mode has not is empty on every row.
  if (k < 0 || k >= (validos ? 15 : 11)) return;
  if (k == 3 || k == 5) {
    // The account's name and the document type: places of the chart's names and of the
    // types, each row the place of its entry (0 for none).
    const bool nome = k == 3;
    const size_t entradas = nome ? nomes_.size() : size_t(tipos_.size());
    const std::vector<quint32> lugares = plat::LugaresCelulas(entradas + 1, [&](size_t j, QString& t) {
      if (j > 0) t += nome ? nomes_[j - 1] : tipos_[qsizetype(j - 1)];
    });
    o.chaves([&](quint32 i) -> quint32 {
      const char* p = registo(registos, i);
      if (!p) return lugares[0];
      const size_t j = nome ? size_t(NumeroRegistoConta(plat::campoLE<double>(p + plat::offsetOf(kRegDiario, "CodInt"))))
                            : size_t(PosicaoDoTipo(plat::campoLE<float>(p + plat::offsetOf(kRegDiario, "TipoDocumento")),
                                                   int(entradas)) + 1);
      return lugares[j <= entradas ? j : 0];
    }, [&](quint32 i) { antecipar(registos, i); });
    o.separar();
    return;
  }
  if (k != 1 && k != 2 && k != 4 && k != 6 && ordenarNumeros(o, k, registos)) return;
  // Else the cell is made from one field of its record (or from the balance): its place is
  // found once for each distinct value of those bytes (a text field without its trailing
  // blanks and NULs, which its text leaves out).
  struct Campo {
    int offset, largura;
    bool texto;
  };
#define CALV_CAMPO(nome, texto) Campo{plat::offsetOf(kRegDiario, nome), plat::widthOf(kRegDiario, nome), texto}
  static constexpr Campo kCampos[15] = {
      CALV_CAMPO("NumRegisto", false), CALV_CAMPO("Data", true),          CALV_CAMPO("Codigo", true),
      CALV_CAMPO("CodInt", false),     CALV_CAMPO("Historico", true),     CALV_CAMPO("TipoDocumento", false),
      CALV_CAMPO("NumDocumento", true), CALV_CAMPO("Receita", false),     CALV_CAMPO("Despesa", false),
      Campo{0, 0, false} /* the balance */, CALV_CAMPO("Data", false),    CALV_CAMPO("LigacaoCaixa", false),
      CALV_CAMPO("LigacaoBanco", false), CALV_CAMPO("Receita", false),    CALV_CAMPO("Despesa", false)};
#undef CALV_CAMPO
  const Campo c = kCampos[k];
  auto bytes = [&](quint32 i) -> std::string_view {
    // A row whose record is gone shows no cell at all.
    const char* p = registo(registos, i);
    if (!p) return {};
    if (k == 9) return std::string_view(reinterpret_cast<const char*>(&lista_.saldos[i]), sizeof(plat::Currency));
    return std::string_view(p + c.offset, size_t(c.texto ? plat::semBrancosFinais(p + c.offset, c.largura) : c.largura));
  };
  plat::DistintosBytes<decltype(bytes)> distintos(bytes);
  o.chaves([&](quint32 i) { return distintos.numero(i); }, [&](quint32 i) { antecipar(registos, i); });
  distintos.largarTabela();
  // What malloc took back goes back to the system before the next large blocks are made.
  malloc_trim(0);
  const std::vector<quint32> lugares = plat::LugaresCelulas(distintos.size(), [&](size_t j, QString& t) {
    const quint32 i = distintos.linha(j);
    // Only the date key's cell reads the movement's date.
    if (const char* p = registo(registos, i))
      JuntarCelulaMovimento(t, k, p, k == 10 ? MovimentoDoRegisto(p) : MovimentoListado{}, lista_.saldos[i], nomes_, tipos_,
                            lista_.modo);
  }, [&](size_t j) { antecipar(registos, distintos.linha(j)); });
  o.mudarChaves([&](quint32 j) { return lugares[j]; });
  o.separar();
}

bool ListagemDiario::ordenar(int c0, int c1, int modo, std::vector<int>& ordem) {
  if (modo != plat::flexSortGenericAscending && modo != plat::flexSortGenericDescending) return false;
  const size_t n = size();
  if (n > size_t(std::numeric_limits<int>::max())) return false;
  // The records in place when the file still holds them all, else one at a time.
  const char* registos = lista_.diario ? lista_.diario->records() : nullptr;
  {
    // Column by column, each on the rows the ones before left tied, as the comparison of
    // the keys left to right orders them.
    plat::OrdenacaoColunas o(n, modo == plat::flexSortGenericDescending);
    for (int k = c0; k <= c1 && o.empatadas() > 0; ++k) {
      ordenarColuna(o, k, registos);
      // A column's tables are gone: their pages too, so no column's room adds to the next's.
      malloc_trim(0);
    }
    o.ordem(ordem);
  }
  // What each row keeps moves with it: gathered in the new order, each value asked for
  // ahead (the order is random to the memory), into room mapped for the while and given
  // back whole, then copied over the old. (A new vector would leave the old block in the
  // reuse cache, as much again.)
  auto mover = [&](auto& v) {
    using T = typename std::remove_reference_t<decltype(v)>::value_type;
    if (v.size() != n) return;
    plat::VetorZerado<T> novo(n);
    for (size_t i = 0; i < n; ++i) {
      if (i + 16 < n) __builtin_prefetch(&v[size_t(ordem[i + 16])]);
      novo[i] = v[size_t(ordem[i])];
    }
    std::copy(novo.begin(), novo.end(), v.begin());
  };
  mover(lista_.saldos);
  mover(lista_.registos);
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

std::optional<qint32> NumeroMovimentoDaLinha(const plat::Grelha& g, int row) {
  const auto* l = dynamic_cast<const ListagemDiario*>(g.Fonte());
  if (!l || row < g.PrimeiraDaFonte() || row >= g.FimDaFonte() || row >= g.Rows()) return std::nullopt;
  const std::optional<double> n = l->numeroRegisto(row);
  if (!n || !(*n >= 1 && *n <= double(std::numeric_limits<qint32>::max())) || *n != std::floor(*n)) return std::nullopt;
  return qint32(*n);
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
