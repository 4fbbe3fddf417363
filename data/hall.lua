-- The barn's interior: the scene under the main menu and the shop, and
-- alone by key O. The hall reads its own files when its layer is made and
-- draws them in depth order.
LoadResource("HallResources.xml")
