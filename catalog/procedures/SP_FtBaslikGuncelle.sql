-- name: Nvs_[[KxmTBL-Eki]]SP_FtBaslikGuncelle
-- scope: company
-- Writes a document's totals into its live header row; the net total is the
-- total itself.
CREATE PROCEDURE Nvs_[[KxmTBL-Eki]]SP_FtBaslikGuncelle
    @CariHareketID int,
    @DepoID int,
    @Tutar float,
    @Borc float,
    @Alacak float,
    @TutarKDVHaric float,
    @TutarKDVDahil float,
    @IskontoTutar float,
    @KDVTutar float,
    @TutarYaziIle varchar(200)
AS
BEGIN
    SET NOCOUNT ON;
    UPDATE [[KxmTBL-Eki]]CariHareket
    SET DepoID = @DepoID, Tutar = @Tutar, NetTutar = @Tutar, Borc = @Borc, Alacak = @Alacak,
        TutarKDVHaric = @TutarKDVHaric, TutarKDVDahil = @TutarKDVDahil, IskontoTutar = @IskontoTutar,
        KDVTutar = @KDVTutar, TutarYaziIle = @TutarYaziIle
    WHERE ISNULL(Silindi, 0) = 0 AND CariHareketID = @CariHareketID;
END
