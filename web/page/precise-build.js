// Put before the page's script in the program with the precise model: the
// page then fetches the stars' motions with the catalogue.
var noctaPreciseBuild = true;
