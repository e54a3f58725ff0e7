#include "labels/impressaoetiquetas.h"

#include <QFileInfo>
#include <QList>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "assets/imoveis.h"
#include "designers/ficheirodesenho.h"
#include "designers/ficheiroetiqueta.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"
#include "platform/yield.h"
#include "printing/impressora.h"
#include "printing/spool.h"
#include "printing/spoollistagem.h"
#include "printing/vabvx.h"
#include "thirdparty/entidadesficheiros.h"

namespace etiquetas {

namespace {

[[noreturn]] void falhaLeitura(const QString& ficheiro, const QString& razao) {
  throw std::runtime_error(plat::readFailureText(ficheiro, razao).toStdString());
}

// The design as one card: the grid and card of its last "MED" record (a design without
// one leaves every measure 0), and its text and picture items in file order.
desenho::DesenhoCartao LerDesenho(const QString& ficheiro) {
  if (!QFileInfo::exists(plat::resolvePath(ficheiro)))
    falhaLeitura(ficheiro, QString::fromLocal8Bit(std::strerror(ENOENT)));
  QString erro;
  const std::vector<RegItemEtiqueta> registos = desenho::LerDesenhoEtiqueta(ficheiro, &erro);
  if (!erro.isEmpty()) falhaLeitura(ficheiro, erro);
  desenho::DesenhoCartao d;
  for (const RegItemEtiqueta& r : registos) {
    if (r.Tipo == QLatin1String("MED")) {
      d.cartao = r;
    } else if (r.Tipo == QLatin1String("TEXTO") || r.Tipo == QLatin1String("FOTO")) {
      d.itens.push_back(r);
    }
  }
  const RegItemEtiqueta& c = d.cartao;
  d.grelha.topo = c.top;
  d.grelha.esquerda = c.Left;
  d.grelha.distVert = c.DistVert;
  d.grelha.distHor = c.DistHor;
  d.grelha.altura = c.Height;
  d.grelha.largura = c.Width;
  d.grelha.porLinha = c.NcardH;
  d.grelha.porColuna = c.NcardV;
  return d;
}

// The binding's data file in one read; a record is decoded only when a card asks for it.
class FonteDados {
 public:
  explicit FonteDados(const desenho::LigacaoEtiqueta& l)
      : imoveis_(l.ficheiroDados == QLatin1String(kFicheiroImoveis)),
        comprimento_(imoveis_ ? kRegImovel.length() : kRegRecEnt.length()) {
    QString erro;
    // A missing file holds no record, so every row is skipped.
    if (!desenho::LerBytesDesenho(l.ficheiroDados, bytes_, &erro)) falhaLeitura(l.ficheiroDados, erro);
    contagem_ = bytes_.size() / comprimento_;
  }

  // The field values of record n, or nothing when n is no record or the record prints no
  // card (annulled or written off, or a number not above 0).
  std::optional<desenho::CamposRegisto> campos(qint32 n, const QDateTime& agora) const {
    if (n < 1 || n > contagem_) return std::nullopt;
    const char* p = bytes_.constData() + qint64(n - 1) * comprimento_;
    if (imoveis_) {
      const RegImovel i = kRegImovel.decode(p);
      if (i.Estado != EstadoActivo || i.Numero <= 0) return std::nullopt;
      return desenho::CamposImovel(i, agora);
    }
    const RegRecEnt e = kRegRecEnt.decode(p);
    if (!e.activa() || e.codint <= 0) return std::nullopt;
    return desenho::CamposEntidade(e, agora);
  }

 private:
  bool imoveis_;
  int comprimento_;
  QByteArray bytes_;
  qint64 contagem_ = 0;
};

}  // namespace

SaidaEtiquetas EscreverEtiquetas(const PedidoEtiquetas& p, const QString& spool, const QDateTime& agora,
                                 const std::function<void(int)>& progresso) {
  if (!p.ligacao) throw std::invalid_argument("EscreverEtiquetas: no binding");
  const desenho::LigacaoEtiqueta& l = *p.ligacao;
  const desenho::DesenhoCartao d = LerDesenho(p.ficheiroDesenho);
  const FonteDados dados(l);

  SaidaEtiquetas s;
  try {
    desenho::PassoCartoes passo(d.grelha);
    int feitas = 0;
    for (const qint32 n : p.numeros) {
      if (const auto campos = dados.campos(n, agora)) {
        desenho::EscreverCartao(l, d, *campos, passo.x(), passo.y(), passo.pagina(), spool, true);
        s.paginas = passo.pagina();
        ++s.cartoes;
        passo.avancar();
      }
      if (progresso) progresso(++feitas);
    }
    ConcluirSpoolEscrita();
  } catch (...) {
    // The engine lets go of a spool it cannot finish; the caller deletes the file.
    FecharSpoolEscrita();
    throw;
  }
  return s;
}

bool ImprimirEtiquetas(const PedidoEtiquetas& p, const DestinoEtiquetas& d, const QDateTime& agora,
                       const std::function<void(int)>& progresso) {
  // The engine holds one spool open for writing: a run must not start inside another.
  static bool correndo = false;
  const plat::RunGuard guarda(correndo);
  if (!guarda) return false;
  SpoolListagem spool;
  SaidaEtiquetas s;
  try {
    spool = SpoolListagem::novo();
    s = EscreverEtiquetas(p, spool, agora, progresso);
  } catch (const std::exception& e) {
    spool.falhou(e);
    return false;
  }
  // Set on both routes, so no later listing inherits an envelope run's landscape.
  const int orientacao = d.paisagem ? 2 : 1;
  if (d.previsao) {
    QList<qint16> paginas;
    for (int pg = 1; pg <= s.paginas; ++pg) paginas << qint16(pg);
    VaBvx::Abrir(spool, paginas, d.titulo, orientacao);
  } else {
    DefinirOrientacaoImpressora(orientacao);
    ImprimirSpoolImpressoraActual(spool, 1, qint16(s.paginas));
  }
  return true;
}

}  // namespace etiquetas
