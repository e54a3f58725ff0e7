#include "accounts/listagemdiario.h"

#include <algorithm>

#include <QFileInfo>

#include "platform/grelha.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"
#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/paginacao.h"
#include "printing/spool.h"

PreenchimentoDiario PreencherGrelhaDiario(plat::Grelha& g, const FiltroDiario& filtro, const QStringList& tipos) {
  return PreencherGrelhaDiario(g, std::make_shared<const DadosGrelhaDiario>(LerDadosGrelhaDiario(filtro)), tipos);
}

PreenchimentoDiario PreencherGrelhaDiario(plat::Grelha& g, const DadosGrelhaDiario& d, const QStringList& tipos) {
  return PreencherGrelhaDiario(g, std::make_shared<const DadosGrelhaDiario>(d), tipos);
}

PreenchimentoDiario PreencherGrelhaDiario(plat::Grelha& g, std::shared_ptr<const DadosGrelhaDiario> dados,
                                          const QStringList& tipos) {
  const DadosGrelhaDiario& d = *dados;
  const bool validos = d.modo == ModoDiario::Validos;
  const ConsultaDiario& consulta = d.consulta;
  const auto& linhas = consulta.linhas;
  const LigacoesDiario& ligacoes = d.ligacoes;

  PreenchimentoDiario res;
  // A diary that could not be read whole lists nothing: a part would pass for the whole.
  // Nor does one cut short since it was read: its rows would show records it lost.
  auto falhou = [&] {
    QString razao = consulta.erroLeitura();
    if (razao.isEmpty() && d.registosDiario > 0 &&
        QFileInfo(plat::resolvePath(QString::fromLatin1(kFicheiroDiario))).size() / kRegDiario.length() < d.registosDiario)
      razao = QStringLiteral("O ficheiro não pode ser lido até ao fim.");
    if (razao.isEmpty()) return false;
    res = {};
    res.erro = plat::readFailureText(QString::fromLatin1(kFicheiroDiario), razao);
    g.setRows(1);
    return true;
  };
  if (falhou()) return res;
  res.linhas = linhas.size();
  res.totais = SomarDiario(linhas);
  // Rows of an earlier query keep neither texts nor colours.
  g.setRows(1);
  g.setRows(int(linhas.size()) + 1);
  // A row's texts are made from its record when it is shown or read: the source holds the
  // query's results while the grid keeps these rows.
  g.setFonteLinhas(1, int(linhas.size()), [dados, tipos](int r, plat::LinhaGrelha& linha) {
    const size_t i = size_t(r) - 1;
    const char* p = dados->consulta.registo(i);
    if (p && i < dados->saldos.size())
      LinhaMovimento(linha, p, dados->consulta.linhas[i], dados->saldos[i], dados->nomes, tipos, dados->modo);
  });
  // The running balance adds these amounts after a sort, not the cents the cells show.
  for (size_t i = 0; i < linhas.size(); ++i) g.setRowData(int(i) + 1, (linhas[i].receita - linhas[i].despesa).raw);
  if (!validos) return res;
  MarcaLigacao marcas[2];
  for (size_t i = 0; i < linhas.size(); ++i) {
    const char* p = consulta.registo(i);
    if (!p) continue;
    const int n = ligacoes.marcas(p, marcas);
    for (int k = 0; k < n; ++k) {
      g.setRow(int(i) + 1);
      g.setCol(marcas[k].coluna);
      g.setCellBackColor(marcas[k].cor);
      if (marcas[k].revelar) res.revelarLigacoes = true;
    }
  }
  return res;
}

void SomaGrid(plat::Grelha& g) {
  if (g.Rows() < 2 || g.Cols() < 10) return;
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

ResultadoListagem ImprimirDiario(const DadosImpressaoDiario& dados, const ProgressoListagemFn& progresso) {
  ResultadoListagem res;
  try {
    const RegCorListagem cores = LerCoresListagem();
    res.spool = SpoolListagem::novo();
    const QString spool = res.spool;
    const bool validos = dados.modo == ModoDiario::Validos;
    const int n = int(std::min<size_t>(dados.linhas.size(), 32767 * 34));
    const qint16 paginas = qint16(std::min<qint64>((qint64(n) + 33) / 34, 32767));
    qint16 de = 1, ate = 1;
    IntervaloPaginas(dados.paginaDe, dados.paginaAte, paginas, de, ate);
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
    static const std::vector<ColunaListagem> kColunas41{
        {QStringLiteral("NºReg"), 0, 1.4, 2},      {QStringLiteral("Data"), 1.4, 3.1, 2},
        {QStringLiteral("NºConta"), 3.1, 4.5, 2},  {QStringLiteral("Histórico"), 4.5, kDocumento, 2},
        {QStringLiteral("Documento"), kDocumento, kNumeroDoc, 2},  {QStringLiteral("NºDoc."), kNumeroDoc, 14, 2},
        {QStringLiteral("Receita"), 14, 16, 2},    {QStringLiteral("Despesa"), 16, 18, 2},
        {QStringLiteral("Soma"), 18, 20, 2}};
    static const std::vector<ColunaListagem> kColunas62{
        {QStringLiteral("Data"), 0, 2, 2},         {QStringLiteral("NºConta"), 2, 4, 2},
        {QStringLiteral("Histórico"), 4, kDocumento, 2}, {QStringLiteral("Documento"), kDocumento, kNumeroDoc, 2},
        {QStringLiteral("NºDoc."), kNumeroDoc, 14, 2},     {QStringLiteral("Receita"), 14, 16, 2},
        {QStringLiteral("Despesa"), 16, 18, 2},    {QStringLiteral("Soma"), 18, 20, 2}};

    DesenhoListagem d;
    d.cabeca = [&](const BlocoPagina& b) {
      ImprimirCabecalho(QString::fromLatin1(kCabecalhoListagens), spool, b.pagina);
      EscreverElemento(spool, b.pagina, titulo, 2, 0, 20, 4.0, 5.0, eTitulo);
      EscreverElemento(spool, b.pagina, periodo, 1, 15, 20, 4.5, 5.0, ePeriodo);
      EscreverTitulosColunas(spool, b.pagina, validos ? kColunas41 : kColunas62, 5.0, 5.5, eColunas);
    };
    d.linha = [&](const LugarLinha& l) {
      const QStringList& c = dados.linhas[size_t(l.indice)];
      auto col = [&](int i) { return i < c.size() ? c[i] : QString(); };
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
    d.rodape = [&](const FimPagina& f) {
      EscreverElemento(spool, f.pagina, TextoPaginaDe(f.pagina, paginas), 1, 1, 20, f.y + 0.4, f.y + 1.0, eRodape);
    };
    RegraPaginacao regra;
    regra.inicioLinhas = 5.6;
    regra.linhasPorBloco = 34;
    regra.primeiraPaginaEscrita = de;
    regra.ultimaPaginaEscrita = ate;
    int feitas = 0;
    DesenhoListagem comProgresso = d;
    comProgresso.linha = [&](const LugarLinha& l) {
      d.linha(l);
      if (progresso) progresso(++feitas, n);
    };
    EscreverPaginas(regra, n, [](int) { return 0.6; }, comProgresso);
    ConcluirSpoolEscrita();
    res.paginas = paginas;
    for (int p = de; p <= ate; ++p) res.listaPaginas << QString::number(p);
    res.ok = true;
  } catch (const std::exception& e) {
    res.erro = res.spool.falhou(e);
  }
  return res;
}
