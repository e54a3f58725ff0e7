#pragma once
// The members folder's record as the windows make it when they open.
namespace socios {

// "ZivFerLcPro.db_" made with a blank record when it is missing (CriarLocalFer); a failed
// write is told to the user in a critical message: false.
bool GarantirLocalFer();

}  // namespace socios
