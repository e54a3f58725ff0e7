#pragma once
// "Efectuar Cópias de Segurança": the data files of the program folder that match a
// pattern, copied onto removable media (a file that does not fit goes on to the next
// medium) or into a numbered backup folder, and the list of the backups made so far.
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "backup/ficheiros/copiador.h"
#include "backup/ficheiros/errosbackup.h"
#include "janelas/janelatrabalho.h"
#include "platform/linhassobpedido.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QTreeView;
namespace ctl {
class Botao;
class Nimbreluro;
class Txt;
}  // namespace ctl
namespace plat {
class Grelha;
class Imagem;
class RotuloOculto;
class Yielder;
}  // namespace plat

namespace copias {

class Suporte;
struct ChamadasCopia;

// The file list as the window keeps it: each file with its length and the running sum of
// the lengths down to it, as measured last.
struct LinhaListaCopia {
  QString nome;
  QString caminho;
  qint64 tamanho = 0;
  qint64 soma = 0;
};
inline constexpr int kColunasListaCopia = 5;

// The rows of Grid1: name, path, length, running sum and the name's last three characters.
struct ListaCopia : plat::LinhasSobPedido<ListaCopia, kColunasListaCopia> {
  std::vector<LinhaListaCopia> linhas;  // in the order listed
  size_t size() const { return linhas.size(); }
  void Linha(size_t i, plat::LinhaGrelha& linha) const;
};

// The pattern the window starts with.
QString PadraoInicial();

// The folders of `pasta` that hold backups: a real folder (not a link) whose name holds
// "Cópia de Segurança" in that case, or "OLD" in any case. A folder that cannot be listed
// gives none, and its failure text in *erro.
QStringList PastasCopias(const QString& pasta, QString* erro = nullptr);

// The diskettes needed for `bytes` (1439971 bytes each, rounded up).
qint64 DisquetesNecessarias(qint64 bytes);

class Copias : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  explicit Copias(QWidget* parent = nullptr);
  ~Copias() override;

  // The medium "a:" of the diskette run; tests put their own in its place.
  std::function<std::unique_ptr<Suporte>(FalhaFicheiro* falha)> abrirSuporte;

  // ---- controls, by their names ----
  ctl::Nimbreluro* Topo = nullptr;
  ctl::Nimbreluro* Fundo = nullptr;
  ctl::Nimbreluro* Frame1 = nullptr;
  ctl::Nimbreluro* Fundo1 = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr;
  ctl::Txt* Txt1 = nullptr;  // the pattern
  plat::Grelha* Grid1 = nullptr;
  ctl::Nimbreluro* Fundo2 = nullptr;
  QLabel *Label6 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
  QLabel *NumFich = nullptr, *NumBytes = nullptr, *NumDisk = nullptr;
  ctl::Botao* Botao2 = nullptr;  // the diskette panel
  ctl::Nimbreluro* Fundo3 = nullptr;
  QLabel *Label7 = nullptr, *Label13 = nullptr, *Label12 = nullptr, *Label11 = nullptr;
  QLabel *Label10 = nullptr, *Label9 = nullptr, *Label8 = nullptr;
  ctl::Botao* Botao3 = nullptr;  // the folder panel
  ctl::Nimbreluro* fre = nullptr;
  ctl::Botao* Botao10 = nullptr;  // shows or hides the backup list
  ctl::Botao* Botao1 = nullptr;   // "Voltar"
  std::array<plat::Imagem*, 3> Image4{};

  ctl::Nimbreluro* FrameExist = nullptr;
  QLabel* Label33 = nullptr;
  plat::Grelha* Grid2 = nullptr;

  // The diskette panel.
  ctl::Nimbreluro* FrameFlopy = nullptr;
  ctl::Nimbreluro* Info = nullptr;
  ctl::Nimbreluro* FrameInfo = nullptr;
  QLabel *Label22 = nullptr, *Label23 = nullptr;
  ctl::Nimbreluro* Nimbreluro3 = nullptr;
  QLabel *Label14 = nullptr, *Label15 = nullptr, *Label19 = nullptr;
  QLabel *Label16 = nullptr, *Label17 = nullptr, *Label18 = nullptr;
  ctl::Nimbreluro* Nimbreluro1 = nullptr;
  ctl::Nimbreluro* Nimbreluro5 = nullptr;
  plat::Imagem* Evolucao = nullptr;
  QLabel *Label20 = nullptr, *Label32 = nullptr;
  ctl::Botao* Botao5 = nullptr;  // "Cancelar"
  ctl::Botao* Botao4 = nullptr;  // "Continuar": the diskette run
  plat::RotuloOculto* Cancelou = nullptr;
  ctl::Nimbreluro* Final = nullptr;
  QLabel* Label21 = nullptr;
  plat::Imagem* Image1 = nullptr;
  plat::RotuloOculto* DisCo = nullptr;
  ctl::Botao* Botao6 = nullptr;  // "OK"

  // The folder panel.
  ctl::Nimbreluro* FrameDisk = nullptr;
  ctl::Nimbreluro* Info2 = nullptr;
  ctl::Nimbreluro* Nimbreluro2 = nullptr;
  QLabel *Label28 = nullptr, *Label27 = nullptr, *Label26 = nullptr, *Label29 = nullptr, *Label25 = nullptr,
         *Label30 = nullptr;
  QLabel *ParaDisco = nullptr, *Nimbreluro6 = nullptr, *FicheiroSer = nullptr, *TotCopyBytes = nullptr,
         *Nimbreluro4 = nullptr, *DifByte = nullptr;
  ctl::Botao* Botao11 = nullptr;  // "Alterar Pasta de Destino"
  ctl::Nimbreluro* Nimbreluro7 = nullptr;
  ctl::Nimbreluro* Nimbreluro8 = nullptr;
  plat::Imagem* Picture1 = nullptr;
  QLabel* Label31 = nullptr;
  ctl::Botao* Botao8 = nullptr;  // "Cancelar"
  ctl::Botao* Botao7 = nullptr;  // "Confirmar": the folder run
  ctl::Botao* Botao9 = nullptr;  // "Fechar"

  // The destination panel.
  ctl::Nimbreluro* FR4 = nullptr;
  ctl::Nimbreluro* Nimbreluro9 = nullptr;
  QLabel *Label34 = nullptr, *Dest = nullptr;
  QComboBox* Drive1 = nullptr;
  QTreeView* Dir1 = nullptr;
  QFileSystemModel* modeloPastas = nullptr;
  ctl::Botao* Botao14 = nullptr;  // "Criar Nova Pasta"
  ctl::Botao* Botao13 = nullptr;  // "Confirmar"
  ctl::Botao* Botao12 = nullptr;  // "Cancelar"

  plat::Imagem* Sb2 = nullptr;  // shadow of FR4

  // ---- handlers ----
  void carregar();  // the load; the pattern runs it again
  void aplicarPadrao();
  void Txt1_KeyPress(qint16& KeyAscii);
  void Txt1_LostFocus();
  void Grid1_KeyDown(qint16& KeyCode);
  void Grid1_MouseDown(int button);
  void SomaBytess();
  void Botao1_Click();
  void Botao2_Click();
  void Botao3_Click();  // the folder run's set-up
  void Botao4_Click();  // the diskette run
  void Botao5_Click();
  void Botao6_Click();
  void Botao7_Click();  // the folder run
  void Botao8_Click();
  void Botao9_Click();
  void Botao10_Click();
  void Botao11_Click();
  void Botao12_Click();
  void Botao13_Click();
  void Botao14_Click();
  void Drive1_Change();
  void Dir1_Change();
  void Label17_Click();

  // The folder Dir1 shows.
  QString caminhoDir1() const;
  void definirCaminhoDir1(const QString& caminho);
  // The copied bytes of the run (Label18) and its progress display.
  qint64 bytesCopiados() const { return copiados_; }
  double posicaoAnterior() const { return posicaoAnterior_; }

 protected:
  void sair() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void criarControlos();
  void ligarEventos();
  void prepararGrelhas();
  void colocarPaineisOcultos();
  // A failure to list the folder is told unless `jaDita` (told by the file list just before).
  void listarCopias(bool jaDita = false);
  void dispor() override;
  void aoFimDaCorrida() override;  // a reload that waited for the run
  void escreverTotais(qint64 bytes, int ficheiros);

  // The run's state and progress.
  void mostrarIcone(bool sucesso);
  void iniciarCorrida(plat::Imagem* faixa);
  ChamadasCopia chamadasCorrida(plat::Yielder& ceder, plat::Imagem* faixa, bool nomeFicheiro);
  void mudarLabel18(qint64 valor);
  void pintarFaixa(plat::Imagem* faixa, double de, double ate, QColor cor);
  void limparFaixa(plat::Imagem* faixa);
  QString textoPercentagem() const;
  // The files of the list in Grid1's present row order.
  std::vector<copias::FicheiroLista> listaDaGrelha() const;

  std::shared_ptr<const copias::ListaCopia> lista_;  // what Grid1 lists, by each row's RowData

  QString padrao_;
  qint64 porSuporte_ = 0;  // room of the last medium a run saw
  qint64 totalBytes_ = 0;     // NumBytes as a number
  qint64 totalDiscos_ = 0;    // NumDisk as a number
  qint64 escalaCorrida_ = 0;  // the total the running strips are scaled to
  qint64 bytesLabel9_ = 0;    // Label9 as a number
  qint64 totCopyBytes_ = 0;   // TotCopyBytes as a number
  qint64 totCopyCorrida_ = 0;
  qint64 copiados_ = 0;       // Label18
  double posicaoAnterior_ = 0;
  int numeroCopia_ = 0;       // the number the set-up proposed
  bool padraoPedido_ = false;
};

}  // namespace copias
