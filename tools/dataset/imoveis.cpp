// 13: the fixed assets of the demo association: its five locations and a dozen assets
// bought over the fifteen years before the build day. Among them are lots of several
// units, one past its life, one of a one-year life, one bought this year, one without a
// location, one whose value adds the costs of bringing it in to its price, and one
// written off.
#include "assets/ficheiros/imoveis.h"
#include "tools/dataset/conjunto.h"

#include <algorithm>

namespace dataset {

namespace {

struct ImovelDemo {
  const char* descricao;
  int anos;  // years before the build day's year; 0 this year
  int mes, dia;
  qint16 duracao;
  double quantidade, precoUnitario;
  double valor;  // 0: quantity x unit price
  qint16 local;
  float estado;
};

// Locations: 1 Sede, 2 Pavilhão, 3 Campo de Jogos, 4 Armazém, 5 Bar.
const ImovelDemo kImoveis[] = {
    {"Obras de remodelação da sede", 14, 3, 10, 20, 1, 85000, 0, 1, imobilizado::EstadoActivo},
    {"Fotocopiadora da secretaria", 11, 9, 22, 5, 1, 2100, 0, 1, imobilizado::EstadoAbatido},
    {"Balizas de futebol de 7", 12, 4, 18, 10, 2, 780, 0, 3, imobilizado::EstadoActivo},
    {"Tabelas de basquetebol", 9, 8, 30, 10, 2, 1450, 0, 2, imobilizado::EstadoActivo},
    // The tractor came with its transport and registration on top of its price.
    {"Trator corta-relva", 8, 5, 6, 8, 1, 4200, 4450, 4, imobilizado::EstadoActivo},
    {"Estantes metálicas", 7, 2, 14, 10, 6, 89.9, 0, 4, imobilizado::EstadoActivo},
    {"Cadeiras da sala de reuniões", 6, 11, 3, 8, 24, 35.5, 0, 1, imobilizado::EstadoActivo},
    // Kept by the members who dance in them: no location of the club's.
    {"Trajes do rancho folclórico", 5, 6, 1, 6, 16, 65, 0, 0, imobilizado::EstadoActivo},
    {"Frigorífico expositor", 4, 7, 12, 8, 1, 950, 0, 5, imobilizado::EstadoActivo},
    {"Sistema de som do pavilhão", 3, 10, 20, 7, 1, 3200, 0, 2, imobilizado::EstadoActivo},
    {"Programa de gestão de sócios (licença)", 2, 1, 15, 1, 1, 180, 0, 1, imobilizado::EstadoActivo},
    {"Máquina de café", 0, 0, 0, 5, 1, 1290, 0, 5, imobilizado::EstadoActivo},
};

}  // namespace

QList<Ficheiro> ficheirosImoveis(const Modelo& m) {
  QByteArray locais;
  const char* const nomes[] = {"Sede", "Pavilhão", "Campo de Jogos", "Armazém", "Bar"};
  qint32 n = 0;
  for (const char* nome : nomes) {
    imobilizado::RegLocalImovel l;
    l.Numero = ++n;
    l.Nome = QString::fromUtf8(nome);
    l.Estado = imobilizado::EstadoActivo;
    locais += imobilizado::kRegLocalImovel.encode(l);
  }

  QByteArray imoveis;
  n = 0;
  for (const ImovelDemo& d : kImoveis) {
    imobilizado::RegImovel r;
    r.Numero = ++n;
    r.Descricao = QString::fromUtf8(d.descricao);
    // This year's purchase: halfway between New Year and the build day.
    const QDate data = d.anos == 0 ? m.hoje.addDays(-std::max(0, (m.hoje.dayOfYear() - 1) / 2))
                                   : QDate(m.hoje.year() - d.anos, d.mes, d.dia);
    r.DataAquisicao = textoData(data);
    r.Duracao = d.duracao;
    r.Quantidade = d.quantidade;
    r.PrecoUnitario = d.precoUnitario;
    r.Valor = d.valor > 0 ? d.valor : qRound64(d.quantidade * d.precoUnitario * 100) / 100.0;
    r.Local = d.local;
    r.Estado = d.estado;
    imoveis += imobilizado::kRegImovel.encode(r);
  }
  return {{QString::fromLatin1(imobilizado::kFicheiroLocais), locais}, {QString::fromLatin1(imobilizado::kFicheiroImoveis), imoveis}};
}

}  // namespace dataset
