#pragma once

// A drop-down of one kind of categories in tree order, each name indented
// by its depth; item data is the KatID. The account windows use it as the
// category option of a search and, bound, as a card's "Kategori :":
//
//   EdtKategori->doldur(KatCariKart2);
//   EdtKategori->bagla(ADOCariKart);   // shows KategoriID; a choice writes KategoriID and KategoriAdi
//
// A choice of the user puts the dataset into edit; KategoriAdi receives the
// category's path text (TFrmKategoriSec::fnkKategoriTXT).

#include <QComboBox>
#include <QPointer>

namespace vn::db {
class Dataset;
}

class TKategoriKutusu : public QComboBox {
    Q_OBJECT
public:
    explicit TKategoriKutusu(QWidget* parent = nullptr);

    // Fills the list again from the categories of the kind; the chosen
    // category stays chosen when it is still there.
    void doldur(int KatTurID);
    int secili() const;
    void sec(int KatID);

    void bagla(vn::db::Dataset* ds);

private:
    void gosterAlan();
    void kullaniciSecti(int index);

    QPointer<vn::db::Dataset> m_ds;
    bool m_gosteriyor = false;
};
