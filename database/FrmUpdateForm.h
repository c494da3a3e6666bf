#pragma once

// The update window "Velkora Nuvesta Güncelleme Bildirimi". Nothing in the
// program shows it (updates are the control panel's); it is kept whole:
//
//   FormGetir(frmUpdateForm)->GuncellemeGoster(QStringLiteral("2.9.5"));
//
// "Şimdi Güncelle" ends the running updaters started from the program
// folder's NuvestaGuncelle.exe (by that path, not by name: another program
// of that name is left alone), asks whether to download it again (Yes:
// afresh with the download window; No: the file kept), fetches its
// signature beside it and starts it only when the signature checks with the
// installation's public key (GuncellemeImzasi). Then the file is made
// executable by its owner and started with the program folder as argument.

#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QPushButton;

class TfrmUpdateForm : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TfrmUpdateForm(QWidget* parent = nullptr);

    QLabel* LBLBaslik = nullptr;  // "Velkora Nuvesta Güncellemesi Var"
    QLabel* LBLMetin = nullptr;
    QLabel* lblDurum = nullptr;
    QPushButton* BTNSimdiGuncelle = nullptr;  // "Şimdi Güncelle"
    QPushButton* BTNIptal = nullptr;          // "İptal"

    // The version the update brings (shown in lblDurum).
    QString YeniSurumTXT;
    // Shows the window modally for that version.
    int GuncellemeGoster(const QString& yeniSurum);

    void BTNSimdiGuncelleClick();
    void BTNIptalClick();

    // ProgramDizini + "NuvestaGuncelle.exe".
    static QString GuncelleyiciYolu();
    // The update host (GuncellemeSunucusu) + "/nuvesta/update/NuvestaGuncelle.exe";
    // empty when the host is set empty.
    static QString GuncelleyiciAdresi();
    // Ends every running process whose executable is that file; the number ended.
    static int CalisanGuncelleyicileriKapat(const QString& yol);

    // Starts the checked updater; unset, a detached process. Tests record it.
    static std::function<bool(const QString& program, const QStringList& argumanlar)> Baslatici;

protected:
    void FormShow() override;
};

extern TfrmUpdateForm* frmUpdateForm;
