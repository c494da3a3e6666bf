-- name: Nvs_SpUserBul
-- scope: root
CREATE PROCEDURE Nvs_SpUserBul
    @KullaniciID int
AS
BEGIN
    SET NOCOUNT ON;
    SELECT * FROM Kullanici
    WHERE Silindi = 0 AND KullaniciID = @KullaniciID;
END
