#pragma once

// The setup window "Kurulum Yapılandırması" of the local data file: makes
// the data file VeriDizini/VeriDosyaAdi when it is missing and builds and
// upgrades its tables from the schema catalog, the shared tables with their
// seed rows first, then every company (deleted ones too) and period. No
// stored procedures and no database creation statement.
//
// Everything else is the server form's (TFSetupLocalM): the progress panel,
// the status log, the timer start and BTNFullDBTarama. Failed statements
// show in the panel as "Zaten Var :" + the error, as the user expects from
// an upgrade, and are counted all the same.

#include "database/FSetupLocalM.h"

class TFSetupLocalMAccess : public TFSetupLocalM {
    Q_OBJECT
public:
    explicit TFSetupLocalMAccess(QWidget* parent = nullptr);
    ~TFSetupLocalMAccess() override;

    // Creates the local data file iDirectory/DataBaseAdi when it does not
    // exist; an existing file is left alone. 0 on success, -1 when it cannot
    // be made.
    int fnkCreateDBAccess(const QString& DataBaseAdi, const QString& iDirectory);
    // The table pass of one prefix on the data file.
    bool fnkTabloOlustur(const QString& SQLTableNameEki, bool AnaTablo) { return TabloOlustur(SQLTableNameEki, AnaTablo); }
    // The progress panel's "X": asks, and on Yes only hides the panel.
    void BTNLoadKapatClick();

    vn::db::Kind turu() const override { return vn::db::Kind::Local; }
    // The data file the scan builds: VeriDizini + "/" + VeriDosyaAdi.
    static QString veriDosyasi();

protected:
    void FormShow() override;
    void taramaYap() override;
    bool anaParametreler(vn::db::ConnectionParams* p, QString* hata) const override;
};

extern TFSetupLocalMAccess* FSetupLocalMAccess;
