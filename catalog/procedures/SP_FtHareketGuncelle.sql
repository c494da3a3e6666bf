-- name: Nvs_[[KxmTBL-Eki]]SP_FtHareketGuncelle
-- scope: company
-- Copies a document header's data into its live lines.
CREATE PROCEDURE Nvs_[[KxmTBL-Eki]]SP_FtHareketGuncelle
    @FaturaID int,
    @Tarih datetime,
    @EvrakNo varchar(70),
    @CariID int,
    @HareketTurKodu int,
    @DepoID int,
    @ChUnvan varchar(225),
    @FaturaAdresi varchar(225),
    @FaturaIli varchar(100),
    @FaturaIlce varchar(100),
    @FaturaVergiNo varchar(100),
    @FaturaVergiDairesi varchar(100)
AS
BEGIN
    SET NOCOUNT ON;
    UPDATE [[KxmTBL-Eki]]CariHareket
    SET Tarih = @Tarih, EvrakNo = @EvrakNo, CariID = @CariID, HareketTurKodu = @HareketTurKodu,
        DepoID = @DepoID, ChUnvan = @ChUnvan, FaturaAdresi = @FaturaAdresi, FaturaIli = @FaturaIli,
        FaturaIlce = @FaturaIlce, FaturaVergiNo = @FaturaVergiNo, FaturaVergiDairesi = @FaturaVergiDairesi
    WHERE ISNULL(Silindi, 0) = 0 AND FaturaID > 0 AND FaturaID = @FaturaID;
END
