-- name: Nvs_[[KxmTBL-Eki]]SP_BirimFiyatBul
-- scope: company
CREATE PROCEDURE Nvs_[[KxmTBL-Eki]]SP_BirimFiyatBul
    @StokID int
AS
BEGIN
    SET NOCOUNT ON;
    SELECT AlisFiyat1, SatisFiyat1, SatisFiyatPerakende
    FROM [[KxmTBL-Eki]]StokKart
    WHERE StokID = @StokID;
END
