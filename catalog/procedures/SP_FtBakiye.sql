-- name: Nvs_[[KxmTBL-Eki]]SP_FtBakiye
-- scope: company
-- The sums row of one document: its live lines, and the live payments made
-- against it.
CREATE PROCEDURE Nvs_[[KxmTBL-Eki]]SP_FtBakiye
    @FaturaID int
AS
BEGIN
    SET NOCOUNT ON;
    SELECT
        SUM(TutarKDVHaric) AS TT_TutarKDVHaric,
        SUM(TutarKDVHaric + KesintiTutar1 + KesintiTutar2 + KesintiTutar3 + KesintiTutar4 + KesintiTutar5
            + smm_stopaj_tutar) AS TT_TutarKDVHaricKesintiDahil,
        SUM(KDVTutar) AS TT_KDVTutar,
        SUM(KDVTutar + TevkifatTutar) AS TT_KDVTutar_TevkDahil,
        SUM(TutarKDVDahil) AS TT_TutarKDVDahil,
        SUM(IskontoTutar) AS TT_IskontoTutar,
        SUM(OTVTutar) AS TT_OTVTutar,
        SUM(OIVTutar) AS TT_OIVTutar,
        SUM(TevkifatTutar) AS TT_TevkifatTutar,
        SUM(KesintiTutar1) AS TT_KesintiTutar1,
        SUM(KesintiTutar2) AS TT_KesintiTutar2,
        SUM(KesintiTutar3) AS TT_KesintiTutar3,
        SUM(KesintiTutar4) AS TT_KesintiTutar4,
        SUM(KesintiTutar5) AS TT_KesintiTutar5,
        SUM(smm_stopaj_tutar) AS TT_smm_stopaj_tutar,
        SUM(KesintiTutar1 + KesintiTutar2 + KesintiTutar3 + KesintiTutar4 + KesintiTutar5
            + smm_stopaj_tutar) AS TT_KesintiTOPLAMTutar,
        SUM(Tutar) AS TT_NetTutar,
        (SELECT SUM(Tutar) FROM [[KxmTBL-Eki]]CariHareket
         WHERE ISNULL(Silindi, 0) = 0 AND OdemeYapilanHareketID = @FaturaID) AS TT_OdenenTutar
    FROM [[KxmTBL-Eki]]CariHareket
    WHERE ISNULL(Silindi, 0) = 0 AND FaturaID > 0 AND FaturaID = @FaturaID;
END
